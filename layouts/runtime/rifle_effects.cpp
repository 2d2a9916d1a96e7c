#include "layouts/runtime/rifle_effects.hpp"

namespace layouts {

void casesBehindTheGun(Effects& e, Cartridges& c, double startScale, double endScale) {
    e = gunEffects("PropertiesFireNormal", "Properties1");
    e.caseSmokeLayer = "gunFar";
    e.caseLayer = "gunFar";
    c.ammoRotate = {100, 18, 20, 100};
    c.caseStartScale = startScale;
    c.caseEndScale = endScale;
    c.caseAlpha = 0.7;
}

}  // namespace layouts
