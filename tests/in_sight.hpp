// How much of a drawn part the picture shows: its painted points not painted over by what is
// drawn in front of it on the gun.
#pragma once

#include <algorithm>
#include <vector>

#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/drawn_gun_pixels.hpp"

namespace gun_test {

struct InSight {
    int painted = 0;  // points the part paints, a unit apart
    int seen = 0;     // of those, the ones nothing drawn in front of it paints over
    bool moreThan(double share) const { return painted > 0 && seen > share * painted; }
};

// Read over the gun drawn under `gun`, leaving out its shadows (`shadows`); an unseen touch area
// laid over the part (a slide's handle on a pistol drawn without one) hides nothing.
inline InSight inSight(const engine::DisplayObject& part, const engine::Group& gun,
                       const engine::Group* shadows) {
    std::vector<const engine::DisplayObject*> order;
    drawnInOrder(gun, order, shadows);
    InSight out;
    const auto self = std::find(order.begin(), order.end(), &part);
    if (self == order.end()) return out;
    const host::PaintedPart drawn(part, false);
    const engine::Bounds within = drawn.paintsWithin();
    std::vector<host::PaintedPart> over;
    for (auto it = self + 1; it != order.end(); ++it) {
        if (!host::drawn_parts::drawnAtRest(**it)) continue;
        host::PaintedPart o(**it, false);
        const engine::Bounds b = o.paintsWithin();
        if (b.xMin < within.xMax && within.xMin < b.xMax && b.yMin < within.yMax &&
            within.yMin < b.yMax)
            over.push_back(std::move(o));
    }
    for (double x = within.xMin; x <= within.xMax; x += 1)
        for (double y = within.yMin; y <= within.yMax; y += 1) {
            if (!drawn.paints({x, y})) continue;
            ++out.painted;
            out.seen += std::none_of(over.begin(), over.end(), [&](const host::PaintedPart& o) {
                return o.paints({x, y});
            });
        }
    return out;
}

}  // namespace gun_test
