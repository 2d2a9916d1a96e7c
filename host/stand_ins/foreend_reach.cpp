#include "host/stand_ins/foreend_reach.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/vector_painter.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace foreend_reach {

// How far above the hand guard's top what it reaches up to is looked for, as a share of its
// height, and how far the reach runs into both, hidden beneath them.
constexpr double kLookAbove = 1.5;
constexpr double kOverlap = 1.5;
// Columns along the hand guard where the underside above it is found; its rounded ends are left
// as they are drawn.
constexpr int kColumns = 24;
constexpr double kEndShare = 0.06;

}  // namespace foreend_reach

bool reachesUpToHousing(const std::string& shape) {
    return shape == "handguard_moulded";
}

void StandInForeendReach::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    if (part && part->texture() && reachesUpToHousing(look.shape))
        drawn_.push_back({part, look.shade, nullptr});
}

void StandInForeendReach::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        if (d.drawn && part->backing() && part->backing()->texture == d.drawn)
            part->setBacking(std::nullopt);
        d.drawn = nullptr;
    }
}

void StandInForeendReach::settle(const Parts& parts, const engine::Group& root,
                                 engine::Assets& assets) {
    using engine::Point;
    takeAway();
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        // A guard drawn round the trigger on it is its backing already.
        if (!drawn_parts::under(*part, root) || !drawn_parts::drawnAtRest(*part) || part->backing())
            continue;
        const engine::Transform toContent = part->contentTransform();
        const engine::Bounds box = toContent.apply(part->localBounds());
        // What the gun draws above: every other part seen at rest, but those the user works.
        std::vector<PaintedPart> above;
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            if (!o || o == part.get() || o->onTouch || drawn_parts::isPartItself(name) ||
                !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) ||
                isPlaceholderBox(o->width(), o->height()))
                continue;
            const engine::Bounds b = o->contentBounds();
            if (b.xMax < box.xMin || b.xMin > box.xMax || b.yMin > box.yMin) continue;
            above.emplace_back(*o, false);
        }
        const PaintedPart own(*part, false);
        const double reach = box.height() * foreend_reach::kLookAbove;
        // Along the top, from end to end: the hand guard's own top and the underside above it.
        std::vector<Point> top, underside;
        const double x0 = box.xMin + box.width() * foreend_reach::kEndShare;
        const double x1 = box.xMax - box.width() * foreend_reach::kEndShare;
        for (int i = 0; i <= foreend_reach::kColumns; ++i) {
            const double x = x0 + (x1 - x0) * i / foreend_reach::kColumns;
            std::optional<double> ownTop;
            for (double y = box.yMin; y <= box.yMax; y += 0.5)
                if (own.paints({x, y})) {
                    ownTop = y;
                    break;
                }
            if (!ownTop) continue;
            std::optional<double> under;
            for (double y = *ownTop - 0.5; y >= *ownTop - reach && !under; y -= 0.5)
                for (const PaintedPart& a : above)
                    if (a.paints({x, y})) {
                        under = y;
                        break;
                    }
            if (!under) continue;
            top.push_back({x, *ownTop + foreend_reach::kOverlap});
            underside.push_back({x, *under - foreend_reach::kOverlap});
        }
        if (top.size() < 2) continue;
        std::vector<Point> outline = underside;
        outline.insert(outline.end(), top.rbegin(), top.rend());
        const engine::Transform toPart = toContent.inverse();
        engine::Bounds piece;
        for (Point& c : outline) piece.add(c = toPart.apply(c));
        const double w = piece.width(), h = piece.height();
        if (!(w > 0 && h > 0)) continue;
        for (Point& c : outline) c = {c.x - piece.xMin, c.y - piece.yMin};
        DrawingKey key("hand guard run up to its housing");
        key << d.shade << outline << w << h;
        const Shade& shade = d.shade;
        auto texture = assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
            engine::VectorPainter p(dw, dh, ppu);
            p.polygon(outline);
            fillBody(p, shade, 0, h);
            return p.toSurface();
        });
        if (!texture) continue;
        part->setBacking(engine::Image::Underlay{texture, piece});
        d.drawn = texture;
    }
}

}  // namespace host
