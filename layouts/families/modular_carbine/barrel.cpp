// The template's barrel group: the barrel hung by its rear end, its marker at the middle of that
// end, and the muzzle device screwed on the barrel's front end, threaded by default.
#include "layouts/families/modular_carbine/modular_carbine.hpp"

namespace layouts {

void modularCarbineBarrel(ModularCarbine& g) {
    BarrelSpec& b = g.barrel;
    b.at = {10, -70, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = -45;
    p.insert_y = -50;
    p.firepoint_x = -650;
    p.firepoint_y = -48;
    rifleMuzzleFire(p);
    b.defaultIsScrew = 1;
    b.markerDx = 10;
    b.markerSize = 20;
    b.info = partInfo("バレル", "Barrel", -350, 50, true);

    g.muzzle.dy = -50;
    g.muzzle.info = partInfo("マズル", "Muzzle", -50, -10, true);
}

}  // namespace layouts
