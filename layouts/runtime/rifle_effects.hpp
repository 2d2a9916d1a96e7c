// The effects and thrown cases of the rifles whose case smoke and cases fall behind the gun.
#pragma once

#include "layouts/runtime/effects.hpp"

namespace layouts {

// The plain muzzle fire and smoke in front of the gun, the case smoke and the thrown cases
// behind it; the cases spin from the rifle's sheet of 20 frames of 100 by 18, a little
// see-through, and are thrown at `startScale` of their size, shrinking to `endScale`.
void casesBehindTheGun(Effects& e, Cartridges& c, double startScale, double endScale);

}  // namespace layouts
