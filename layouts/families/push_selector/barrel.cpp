// The template's barrel group: the barrel hung by its rear end about a marker just ahead of the
// chamber, with a short rail under its front, and the muzzle device on its front end; the
// default barrel is threaded.
#include "layouts/families/push_selector/push_selector.hpp"

namespace layouts {

void pushSelectorBarrel(PushSelectorRifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-25, -95, std::nullopt};
    b.rails = host::Strings{"bottom,-438,-303,15"};
    host::BarrelPoints& p = b.points;
    p.insert_x = -55;
    p.insert_y = -82;
    p.firepoint_x = -480;
    p.firepoint_y = -82;
    p.firepoint_trim_x = 140;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = 5;
    p.firepoint_trim_suppress_y = -5;
    p.firepoint_move_width = 10;
    p.fire_scale = 1;
    p.fire_suppress_scale = 0.2;
    b.defaultIsScrew = 1;
    b.markerDx = -12;
    b.markerSize = 20;
    b.info = partInfo("バレル", "Barrel", -270, 30, true);

    g.muzzle.dy = -78;
    g.muzzle.readOffsetY = true;
    g.muzzle.info = partInfo("マズル", "Muzzle", -20, 40, true);
}

}  // namespace layouts
