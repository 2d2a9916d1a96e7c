// The lockwork the rifles of several families share: the hammer on its pivot, the trigger
// group's angles and the magazine catch that turns to let the magazine go.
#pragma once

#include "host/records.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// The hammer at (dx, dy) from the screen centre: half-cock at 10, full cock at 105, turned by
// the request's rotation.
PartSpec rifleHammer(double dx, double dy);

// The hammer of the rifles with their lockwork in a lower receiver behind the magazine: 156
// behind and 16 above the screen centre on its pivot (0.33, 0.85), at rest at 0, half-cocked at
// 10, fully cocked at 55 of its 57, falling at 13 with no rebound, turned by the request's
// rotation; its label is not offered for customising.
PartSpec lowerReceiverHammer();

// The trigger turning back from 0 through its reset (-2) to fire at -18 and stop at -20; on safe
// the hammer stays unlinked from it.
host::TriggerGroup rifleTriggerGroup();

// A single-action trigger of a short pull: reset at -2, fired at -6, stopped at -10.
host::TriggerGroup shortPullTriggerGroup();

// The catch at (dx, dy) from the screen centre, turning about its upper front to release the
// magazine at 10 degrees.
PartSpec turningMagazineCatch(double dx, double dy);

}  // namespace layouts
