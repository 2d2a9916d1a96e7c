// The template's barrel group: the barrel hung by its rear end about a marker ahead of the
// chamber, and the muzzle device on its front end; the default barrel is threaded.
#include "layouts/families/galil/galil.hpp"

namespace layouts {

void galilBarrel(GalilRifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {11, -83, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = -22;
    p.insert_y = -83;
    p.firepoint_x = -480;
    p.firepoint_y = -72;
    p.firepoint_trim_x = 140;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = 5;
    p.firepoint_trim_suppress_y = -5;
    p.firepoint_move_width = 10;
    p.fire_scale = 1.4;
    p.fire_suppress_scale = 0.2;
    b.defaultIsScrew = 1;
    b.markerDx = -60;
    b.markerSize = 20;
    b.info = partInfo("バレル", "Barrel", -490, -60, true);

    g.muzzle.dy = -84;
    g.muzzle.info = partInfo("マズル", "Muzzle", -20, 40, true);
}

}  // namespace layouts
