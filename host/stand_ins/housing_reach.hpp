// A trigger the layout hangs far below the part carrying its guard, further than the trigger's
// whole swing is tall, would leave the guard's sides running up that far, open between them, to
// meet the part: no guard a real gun has. The part is drawn on down to the trigger instead, a
// housing under it as deep as that gap, and the guard's sides run up into the housing just above
// the swing.
#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

// A housing a carrier is drawn on with round a trigger's swing (down to the swing, or back over
// the guard's rear leg), on the content area: its corners (its top following the carrier's
// underside), and where it stands.
struct HousingReach {
    std::vector<engine::Point> outline;
    double bottom = 0;
    double front = 0, rear = 0;
    // Where a side of the guard runs up to: a unit into the housing.
    double sidesTop() const { return bottom - 1; }
    // Whether the housing runs over `x`, where the guard's side rises.
    bool over(double x) const { return x >= front && x <= rear; }
};

// The housing for a guard whose outside runs from `front` to `rear` round `swing`, its sides
// rising to `frontTop` and `rearTop` where they meet the carrier; none where they meet it within
// the swing's height above it.
std::optional<HousingReach> housingReach(const PaintedPart& carrier, const engine::Bounds& swing,
                                         double front, double rear, double frontTop,
                                         double rearTop);

}  // namespace host
