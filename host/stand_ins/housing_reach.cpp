#include "host/stand_ins/housing_reach.hpp"

#include <algorithm>

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace housing_reach {
constexpr double kClear = 1;  // between the housing and the trigger's swing below it
constexpr double kInto = 1;   // how far the housing runs up into the carrier
constexpr double kStep = 1;   // how far apart the carrier's underside is looked for
}  // namespace housing_reach

std::optional<HousingReach> housingReach(const PaintedPart& carrier, const engine::Bounds& swing,
                                         double front, double rear, double frontTop,
                                         double rearTop) {
    using namespace housing_reach;
    const double tall = swing.height();
    if (!(rear > front) || std::min(swing.yMin - frontTop, swing.yMin - rearTop) <= tall)
        return std::nullopt;
    HousingReach out;
    out.bottom = swing.yMin - kClear;
    out.front = front;
    out.rear = rear;
    // Its top follows the carrier's underside, so that no gap opens between them where that
    // steps: looked for up from the swing, as far as the higher of the sides rose.
    const double highest = std::min(frontTop, rearTop) - tall;
    const auto underside = [&](double x) {
        for (double y = out.bottom; y >= highest; y -= 0.5)
            if (carrier.paints({x, y})) return y - kInto;
        return out.bottom;
    };
    for (double x = front;; x = std::min(rear, x + kStep)) {
        out.outline.push_back({x, underside(x)});
        if (x >= rear) break;
    }
    out.outline.push_back({rear, out.bottom});
    out.outline.push_back({front, out.bottom});
    return out;
}

}  // namespace host
