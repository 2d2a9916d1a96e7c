// A guard drawn round a trigger whose pull swings it back past the rear of the part carrying the
// guard (a short lower, the trigger's pivot near its rear) would leave the guard's rear leg
// standing up alone behind that part, its top in the air, and the grip that stands behind the
// pull hanging from nothing. The part is drawn on back over the leg instead, as a real housing
// runs back over its trigger's pull to the grip: a block over the swing from the trigger's face
// to the leg's outside, from the part's underside (behind the part, level with the lowest of it
// over the swing) down to just above the swing, the leg running up into it.
#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

// The carrier drawn on back over a guard's rear leg, on the content area: its corners and how
// far along it runs.
struct GuardRearReach {
    std::vector<engine::Point> outline;
    double bottom = 0;
    double front = 0, rear = 0;
    // Where the guard's rear leg runs up to: a unit into the block.
    double sidesTop() const { return bottom - 1; }
    // Whether the block runs over `x`, where a side of the guard rises.
    bool over(double x) const { return x >= front && x <= rear; }
};

// The block for a guard round `swing` whose rear leg stands from `legInside` to `rearOutside`,
// its bar at `bar`; none where the carrier stands over the leg or one of `around` just above the
// swing (the leg runs up into it), or where the carrier's drawing above the swing ends ahead of
// the swing's front or short of a quarter of the swing's length ahead of its rear.
std::optional<GuardRearReach> guardRearReach(const PaintedPart& carrier,
                                             const std::vector<PaintedPart>& around,
                                             const engine::Bounds& swing, double legInside,
                                             double rearOutside, double bar);

}  // namespace host
