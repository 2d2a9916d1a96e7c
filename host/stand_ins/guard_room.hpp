// What a guard drawn round a trigger holds besides the trigger's swing: a control the trigger
// finger works inside the guard (a rotary selector under and behind the trigger), chosen by the
// shape it is drawn as. The guard is drawn round both, so that the control stands inside it,
// clear of its bar and rear leg, as the trigger does.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/geometry.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

// Whether a part drawn as `shape` is worked by the trigger finger from inside the guard.
bool worksInsideGuard(std::string_view shape);

// Whether the part drawn as `shape`, carrying a pistol grip, closes the guard round the trigger
// in front of the whole hand: the guard's bar runs back to the grip's foot.
bool guardsWholeHand(std::string_view shape);

// Where the inside of a guard drawn round `swing` (the trigger's reach over its pull, in content
// units) stands: its bar and its rear leg, `clear` of the swing, and far enough below and behind
// it to hold each of `parts` that is worked inside the guard and stands at the swing (within the
// trigger's height of it), set into the corner of its bar and rear leg, `thick` wide, flush with
// their outside: the control is held to the gun by the guard, and what stands behind the guard
// (a grip) meets it there. Beside a part that closes the guard in front of the whole hand, its bar
// stands a grip's length (`gripLong`) below the trigger's root, at the grip's foot.
struct GuardInside {
    double bar = 0, rear = 0;
};
GuardInside guardInside(
    const engine::Bounds& swing, double clear, double thick, double gripLong,
    const std::vector<std::pair<const engine::Image*, const StandInLook*>>& parts,
    engine::Assets& assets);

}  // namespace host
