#include "host/stand_ins/guard_rear_reach.hpp"

#include <algorithm>

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace guard_rear_reach {
constexpr double kClear = 1;  // between the block and the trigger's swing below it
constexpr double kInto = 1;   // how far the block runs up into the carrier
constexpr double kStep = 0.5;
// How far above the bar the carrier is looked for over the leg, and ahead of the leg for its
// rear: further off it is no part the guard hangs from.
constexpr double kReach = 160;
// The share of the swing's length that stands behind the carrier's rear at full pull.
constexpr double kSwungOut = 0.25;
}  // namespace guard_rear_reach

std::optional<HousingReach> guardRearReach(const PaintedPart& carrier,
                                           const std::vector<PaintedPart>& around,
                                           const engine::Bounds& swing, double legInside,
                                           double rearOutside, double bar) {
    using namespace guard_rear_reach;
    const auto paintsInColumn = [&](double x, double from, double to) {
        for (double y = from; y >= to; y -= kStep)
            if (carrier.paints({x, y})) return true;
        return false;
    };
    // The leg runs up into the carrier where it stands over it, or into another part just above
    // the swing (a grip's or a stock's front).
    const double leg = (legInside + rearOutside) / 2;
    if (paintsInColumn(leg, bar, bar - kReach)) return std::nullopt;
    for (double y = bar; y >= swing.yMin - swing.height(); y -= kStep)
        for (const PaintedPart& p : around)
            if (p.paints({leg, y})) return std::nullopt;
    const double bottom = swing.yMin - kClear;
    // The carrier's drawn rear above the swing, ahead of the leg: the last column it paints in.
    std::optional<double> rearEdge;
    for (double x = rearOutside; x >= rearOutside - kReach && !rearEdge; x -= kStep)
        if (paintsInColumn(x, bottom, bottom - kReach)) rearEdge = x;
    // Only a trigger whose pull swings a good share of it out behind the carrier's rear is left
    // bare there; a sliver of it is hidden by the grip standing behind the pull.
    if (!rearEdge || *rearEdge <= swing.xMin || swing.xMax - *rearEdge < swing.width() * kSwungOut)
        return std::nullopt;
    // Its top follows the carrier's underside, lapping it.
    const auto underside = [&](double x) -> std::optional<double> {
        for (double y = bottom; y >= bottom - kReach; y -= kStep)
            if (carrier.paints({x, y})) return y - kInto;
        return std::nullopt;
    };
    // Behind it, level with the lowest of the carrier's underside over the swing.
    std::optional<double> atRear;
    for (double x = swing.xMin; x <= *rearEdge; x += 1)
        if (const auto u = underside(x)) atRear = std::max(atRear.value_or(*u), *u);
    if (!atRear || *atRear >= bottom) return std::nullopt;
    HousingReach out;
    out.bottom = bottom;
    out.front = swing.xMin;
    out.rear = rearOutside;
    for (double x = out.front;; x = std::min(out.rear, x + 1)) {
        const double top = x < *rearEdge - kInto ? underside(x).value_or(*atRear) : *atRear;
        out.outline.push_back({x, std::min(top, bottom)});
        if (x >= out.rear) break;
    }
    out.outline.push_back({out.rear, bottom});
    out.outline.push_back({out.front, bottom});
    return out;
}

}  // namespace host
