// Where a built gun's part is drawn and where it is seen: its painted box as its pose lays it,
// and the points of it that nothing drawn in front of it hides.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/shapes.hpp"
#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace gun_test {

// Where the part's drawing paints on the content area, as its pose lays it.
inline std::optional<engine::Bounds> drawnBounds(host::Host& h, const engine::DisplayObject& o) {
    const auto* image = dynamic_cast<const engine::Image*>(&o);
    if (!image || !image->pose() || !image->texture())
        return host::paintedBounds(o, h.engine.assets);
    const auto share = h.engine.assets.paintedShare(*image->texture(), image->region());
    if (!share) return std::nullopt;
    const engine::Bounds b = o.localBounds();
    const engine::Bounds painted{b.xMin + share->u0 * b.width(), b.yMin + share->v0 * b.height(),
                                 b.xMin + share->u1 * b.width(), b.yMin + share->v1 * b.height()};
    return o.contentTransform().apply(image->posing().apply(painted));
}
inline std::optional<engine::Bounds> drawnBounds(gun_test::BuiltGun& g,
                                                 const engine::DisplayObject& o) {
    return drawnBounds(g.host(), o);
}

// Where the part is seen on the content area: the points of a grid over its painted box where
// it paints and nothing drawn in front of it does, and how many points it paints.
struct Seen {
    engine::Bounds box;
    int painted = 0, seen = 0;
    std::vector<engine::Point> points;  // the seen points, column by column from the left
};
inline Seen seenOf(host::Host& h, const engine::DisplayObject& part) {
    Seen s;
    auto painted = drawnBounds(h, part);
    // A drawing laid beneath the part's own, which then paints nothing (a magazine drawn about
    // its rounds), is read over the part's box and that drawing's as its pose lays them.
    const bool laidBeneath = !painted;
    if (const auto* image = dynamic_cast<const engine::Image*>(&part); laidBeneath && image) {
        engine::Bounds box = part.localBounds();
        if (image->underlay()) box.add(image->underlay()->box);
        painted = part.contentTransform().apply(image->posing().apply(box));
    }
    if (!painted) return s;
    std::vector<const engine::DisplayObject*> order;
    gun_test::drawnInOrder(*h.gunGlobal, order, h.gunShadow.get());
    const auto self = std::find(order.begin(), order.end(), &part);
    if (self == order.end()) return s;
    std::vector<host::PaintedPart> over;
    for (auto it = self + 1; it != order.end(); ++it) over.emplace_back(**it, false);
    const host::PaintedPart own(part, laidBeneath);
    constexpr int kAcross = 24;
    for (int i = 0; i <= kAcross; ++i)
        for (int j = 0; j <= kAcross; ++j) {
            const engine::Point p{painted->xMin + painted->width() * i / kAcross,
                                  painted->yMin + painted->height() * j / kAcross};
            if (!own.paints(p)) continue;
            ++s.painted;
            if (std::any_of(over.begin(), over.end(),
                            [&](const host::PaintedPart& o) { return o.paints(p); }))
                continue;
            ++s.seen;
            s.box.add(p);
            s.points.push_back(p);
        }
    return s;
}
inline Seen seenOf(gun_test::BuiltGun& g, const engine::DisplayObject& part) {
    return seenOf(g.host(), part);
}

}  // namespace gun_test
