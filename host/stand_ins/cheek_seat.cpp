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

}  // namespace cheek_seat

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
