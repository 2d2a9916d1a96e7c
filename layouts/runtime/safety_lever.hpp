// The separate safety lever (type "rotate"): a lever turned about its anchor between the angles
// of its positions, beside the selector.
#pragma once

#include "host/records.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// A lever position: whether it is safe, the position a tap leads to, its angle, and the lever
// selectors' handling flags (never decocking, the pair carried by x and y).
host::SafetyPosition leverPosition(bool safe, int nextNo, double degree, bool yReverse);

// The lever built from its part description. It stands at the angle of the position the gun
// is in (a refit keeps it; a gun with no such position starts on `startNo`), or at the rotation
// the request hands it; the status then follows the lever as drawn.
Branch safetyLeverBranch(PartSpec spec, int startNo);

}  // namespace layouts
