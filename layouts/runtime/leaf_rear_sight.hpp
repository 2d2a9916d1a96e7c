// The leaf rear sight: a slider that steps along its base towards the muzzle, turning a little
// and lifting by its own amount at each step; and the sliding sight dragged along its base.
#pragma once

#include <vector>

#include "layouts/runtime/part_description.hpp"

namespace layouts {

// The sight starts at (dx, dy) from the screen centre, in position 1, and reaches `travel`
// nearer the muzzle in `steps` steps; each step turns it `rotateStep` and lifts it by its
// entry of `yOffsets`. Its stops are filed in content units once it is placed.
PartSpec leafRearSight(double dx, double dy, double travel, int steps, double rotateStep,
                       std::vector<double> yOffsets);

// The sight of type "slide_silent": built at (dx, dy) from the screen centre and dragged along
// the line to (endDx, endDy) without a click. Both ends are filed in content units once placed.
PartSpec slidingRearSight(double dx, double dy, double endDx, double endDy);

}  // namespace layouts
