// The template's built-in bipod under the gas block: a body, two near and two far legs hung from
// one pivot just ahead of it, and a spring from the body. The legs swing down from folded along
// the barrel (0) to straight down (90); the feet do not slide.
#include "layouts/families/galil/galil.hpp"

namespace layouts {

void galilBipod(GalilRifle& g) {
    BuiltInBipodSpec& b = g.bipod;
    b.dx = -364;
    b.dy = -45;
    b.footDx = -9;
    b.footDy = 1;
    b.footAnchor = b.farFootAnchor = {0.04, 0.44};
    b.foot2AnchorY = 0.5;
    b.farFoot2AnchorX = 0.07;
    b.farFoot2AnchorY = 0.5;
    b.footType = "rotation_left";
    b.fold = {0, 90, 0.2};
    b.extension = {0.07, 0.07};
    b.spring = {0, 0, 1, 1, 1};
    b.springAnchor = {0, 0};
    b.springAtBody = true;
    b.alwaysDrawn = true;
    b.info = partInfo("バイポッド", "Bipod", 40, 30, false, 0, 70);
}

}  // namespace layouts
