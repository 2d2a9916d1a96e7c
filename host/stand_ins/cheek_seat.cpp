#include "host/stand_ins/cheek_seat.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "host/parts.hpp"
#include "host/records_bolt_action.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace cheek_seat {

// A butt standing no more than this (its own units) above the pad's top is left as it is.
constexpr double kTaller = 1;
// A seat deeper than this share of the butt's height leaves too little of it below to draw.
constexpr double kDeepest = 0.75;
// How finely the body's top is looked for down the butt's front.
constexpr double kStep = 0.5;

// The pad's place at home, on the content area: where it lies before it is raised.
engine::Transform padAtHome(const engine::Image& pad) {
    const PartRecord* rec = findRecord(&pad);
    const StockPieceTravel* travel = rec ? rec->as<StockPieceTravel>() : nullptr;
    const engine::Transform drawn = pad.contentTransform() * pad.posing();
    if (!travel || !pad.parent()) return drawn;
    const engine::Point home{travel->distanceX == 0 ? pad.x : travel->start_x, travel->start_y};
    const engine::Transform holder = pad.parent()->contentTransform();
    return holder * engine::Transform::translate(home.x - pad.x, home.y - pad.y) *
           holder.inverse() * drawn;
}

// The seat the pad needs on `butt` (shares of its box), where it lies across the butt's front
// below the butt's top; none elsewhere.
struct Seat {
    double to, top, comb;
};
std::optional<Seat> seatFor(const engine::Image& butt, const engine::Image& pad,
                            const engine::DisplayObject* body) {
    const engine::Bounds box = butt.localBounds(), own = pad.localBounds();
    const double w = box.width(), h = box.height();
    if (!(w > 0 && h > 0) || isPlaceholderBox(own.width(), own.height())) return std::nullopt;
    const engine::Transform toButt =
        (butt.contentTransform() * butt.posing()).inverse() * padAtHome(pad);
    const CheekPadPosts posts = cheekPadPosts(own.width(), own.height());
    const engine::Point front = toButt.apply(engine::Point{own.xMin, own.yMin});
    const engine::Point rear = toButt.apply(engine::Point{own.xMax, own.yMin});
    const engine::Point foot = toButt.apply(engine::Point{own.xMin, own.yMin + posts.blockFoot});
    const double x0 = std::min(front.x, rear.x), x1 = std::max(front.x, rear.x);
    const double top = std::min(front.y, rear.y);
    if (x0 >= box.xMin || x1 <= box.xMin || x1 > box.xMax) return std::nullopt;
    if (top < box.yMin + kTaller || foot.y <= top || foot.y > box.yMin + h * kDeepest)
        return std::nullopt;
    // Behind the pad the comb runs on at the pad's top, or at the top of the stock's body where
    // the body meets the butt's front standing higher: the butt carries on the line it meets.
    double comb = top;
    if (body && body->isShown()) {
        const PaintedPart drawnBody(*body);
        const engine::Transform toContent = butt.contentTransform() * butt.posing();
        for (double y = box.yMin; y < top; y += kStep)
            if (drawnBody.paints(toContent.apply(engine::Point{box.xMin + kStep, y}))) {
                comb = y;
                break;
            }
    }
    return Seat{(x1 - box.xMin) / w, (foot.y - box.yMin) / h, (comb - box.yMin) / h};
}

// The seat the pad needs along a skeleton stock's upper strut (shares of its box), as
// StandInCheekSeat::seatOnStock gives it; `beneath` where the pad is drawn before the stock.
std::optional<PadSeat> seatAlong(const engine::Image& body, const engine::Image& pad, bool beneath,
                                 std::optional<double> buttFront) {
    const engine::Bounds box = body.localBounds(), own = pad.localBounds();
    const double w = box.width(), h = box.height();
    if (!(w > 0 && h > 0) || isPlaceholderBox(own.width(), own.height())) return std::nullopt;
    const engine::Transform toContent = body.contentTransform() * body.posing();
    const engine::Transform toBody = toContent.inverse() * padAtHome(pad);
    const CheekPadPosts posts = cheekPadPosts(own.width(), own.height());
    const engine::Point front = toBody.apply(engine::Point{own.xMin, own.yMin});
    const engine::Point rear = toBody.apply(engine::Point{own.xMax, own.yMin});
    const engine::Point foot = toBody.apply(engine::Point{own.xMin, own.yMin + posts.blockFoot});
    const double x0 = std::min(front.x, rear.x);
    // A butt drawn over the pad's rear holds it in its front: the seat ends there.
    double x1 = std::max(front.x, rear.x);
    if (buttFront && *buttFront > x0) x1 = std::min(x1, *buttFront);
    const double top = std::min(front.y, rear.y);
    if (x0 < box.xMin || x0 >= box.xMax || foot.y <= top || foot.y > box.yMin + h * kDeepest)
        return std::nullopt;
    // The stock stands over the pad where it is drawn above the pad's top, or, drawn over the
    // pad, above the block's foot: nothing of the frame is left over the pad at rest.
    const PaintedPart drawn(body, toContent, false);
    const double over = (beneath ? foot.y : top) - kTaller;
    bool stands = false;
    for (double x = x0 + kStep; x < std::min(x1, box.xMax) && !stands; x += 1)
        for (double y = box.yMin; y < over && !stands; y += kStep)
            stands = drawn.paints(toContent.apply(engine::Point{x, y}));
    if (!stands) return std::nullopt;
    return PadSeat{(x0 - box.xMin) / w, (x1 - box.xMin) / w, (foot.y - box.yMin) / h,
                   (top - box.yMin) / h};
}

}  // namespace cheek_seat

void StandInCheekSeat::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    RedrawnShape::add(image, look);
    if (image && look.shape == "cheek_pad") pads_.push_back(image);
}

std::optional<PadSeat> StandInCheekSeat::seatOnStock(const Parts& parts, const engine::Group& root,
                                                     const engine::DisplayObject& body) {
    std::erase_if(pads_, [](const std::weak_ptr<engine::Image>& p) { return p.expired(); });
    const auto* pad = dynamic_cast<const engine::Image*>(parts.get("stock_cheek"));
    const auto* stock = body.asImage();
    if (std::none_of(pads_.begin(), pads_.end(),
                     [&](const std::weak_ptr<engine::Image>& p) { return p.lock().get() == pad; }))
        return std::nullopt;
    if (!pad || !stock || !pad->texture() || !drawn_parts::under(*pad, root) ||
        !drawn_parts::drawnAtRest(*pad) || !drawn_parts::under(body, root))
        return std::nullopt;
    // The front of a butt drawn over the pad, in the stock's box.
    std::optional<double> buttFront;
    if (const engine::DisplayObject* butt = parts.get("stock_butt");
        butt && drawn_parts::under(*butt, root) && drawn_parts::drawnBefore(root, *pad, *butt)) {
        const engine::Transform toBody =
            (stock->contentTransform() * stock->posing()).inverse() * butt->contentTransform();
        buttFront = toBody.apply(butt->localBounds()).xMin;
    }
    return cheek_seat::seatAlong(*stock, *pad, drawn_parts::drawnBefore(root, *pad, body),
                                 buttFront);
}

void StandInCheekSeat::settle(const Parts& parts, const engine::Group& root,
                              engine::Assets& assets) {
    const auto* pad = dynamic_cast<const engine::Image*>(parts.get("stock_cheek"));
    if (!pad || !pad->texture() || !drawn_parts::under(*pad, root) ||
        !drawn_parts::drawnAtRest(*pad))
        return;
    eachAtRest(root, [&](RedrawnPart& d, engine::Image& butt) {
        // A butt drawn over the pad keeps its own comb: the pad lies inside it rather than on it.
        if (!drawn_parts::drawnBefore(root, butt, *pad)) return;
        const std::optional<cheek_seat::Seat> seat =
            cheek_seat::seatFor(butt, *pad, parts.get("stock"));
        if (!seat) return;
        const engine::Bounds box = butt.localBounds();
        const double w = box.width(), h = box.height();
        ShapeDetail detail = d.look.detail;
        detail.seatTo = seat->to;
        detail.seatTop = seat->top;
        detail.combTop = seat->comb;
        DrawingKey key("butt seated under its cheek pad");
        key << d.look.shape << d.look.shade << w << h << seat->to << seat->top << seat->comb;
        d.draw(assets, key.text(), detail, w, h);
    });
}

}  // namespace host
