// The template's barrel group: the barrel hung by its rear end, its marker behind the chamber,
// and the muzzle device on the barrel's front end, threaded by default.
#include "layouts/families/roller_delayed/roller_delayed.hpp"

namespace layouts {

void rollerDelayedBarrel(RollerDelayedRifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-32, -58, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = -68;
    p.insert_y = -58;
    p.firepoint_x = -650;
    p.firepoint_y = -58;
    rifleMuzzleFire(p);
    b.defaultIsScrew = 1;
    b.markerDx = 10;
    b.markerSize = 20;
    b.info = partInfo("バレル", "Barrel", -430, 30, true);

    g.muzzle.dy = -58;
    g.muzzle.info = partInfo("マズル", "Muzzle", -40, -10, true);
}

}  // namespace layouts
