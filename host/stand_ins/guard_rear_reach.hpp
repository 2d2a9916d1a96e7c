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
#include "host/stand_ins/housing_reach.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

// The block, a housing drawn on back from the carrier, for a guard round `swing` whose rear leg
// stands from `legInside` to `rearOutside`, its bar at `bar`; none where the carrier stands over
// the leg or one of `around` just above the swing (the leg runs up into it), or where the carrier's
// drawing above the swing ends ahead of the swing's front or short of a quarter of the swing's
// length ahead of its rear.
std::optional<HousingReach> guardRearReach(const PaintedPart& carrier,
                                           const std::vector<PaintedPart>& around,
                                           const engine::Bounds& swing, double legInside,
                                           double rearOutside, double bar);

}  // namespace host
