#include "layouts/runtime/rifle_effects.hpp"

namespace layouts {

namespace {

// The gun's effects from the two presets, the case smoke and the cases in `layer`, spinning
// from `sheet`, a little see-through, from `startScale` of their size to `endScale`.
void rifleCases(Effects& e, Cartridges& c, const char* firePreset, const char* smokePreset,
                const char* layer, SheetDef sheet, double startScale, double endScale) {
    e = gunEffects(firePreset, smokePreset);
    e.caseSmokeLayer = layer;
    e.caseLayer = layer;
    c.ammoRotate = sheet;
    c.caseStartScale = startScale;
    c.caseEndScale = endScale;
    c.caseAlpha = 0.7;
}

}  // namespace

void casesBehindTheGun(Effects& e, Cartridges& c, double startScale, double endScale) {
    rifleCases(e, c, "PropertiesFireNormal", "Properties1", "gunFar", {100, 18, 20, 100},
               startScale, endScale);
}

void casesOnTheNearSide(Effects& e, Cartridges& c, double startScale, double endScale) {
    rifleCases(e, c, "PropertiesFireNormalRight", "Properties1Right", "gunNear", {87, 15, 20, 200},
               startScale, endScale);
}

}  // namespace layouts
