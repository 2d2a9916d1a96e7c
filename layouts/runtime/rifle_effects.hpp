// The effects and thrown cases of the rifles whose case smoke and cases fall behind the gun.
#pragma once

#include "layouts/runtime/effects.hpp"

namespace layouts {

// The plain muzzle fire and smoke in front of the gun, the case smoke and the thrown cases
// behind it; the cases spin from the rifle's sheet of 20 frames of 100 by 18, a little
// see-through, and are thrown at `startScale` of their size, shrinking to `endScale`.
void casesBehindTheGun(Effects& e, Cartridges& c, double startScale, double endScale);

// A right-side view: the fire and smoke of the right-side presets in front of the gun, the case
// smoke and the thrown cases on the near side under the muzzle effects; the cases spin from the
// sheet of 20 frames of 87 by 15 over 200 ms, a little see-through, thrown at `startScale` of
// their size and growing to `endScale` as they fly towards the viewer.
void casesOnTheNearSide(Effects& e, Cartridges& c, double startScale, double endScale);

}  // namespace layouts
