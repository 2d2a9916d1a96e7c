// ia2762car: the carbine of ia2762ass. Against it: a shorter front, the barrel cover and its
// rail starting further back, and the gas block, side and bottom rails and swivel ring drawn
// back with it; the bottom rail's label below the rail.
#include "layouts/guns/ia2762ass.hpp"
#include "layouts/registry.hpp"

namespace layouts {

Ia2Rifle ia2762car() {
    Ia2Rifle g = ia2762ass();
    g.gun_id = "ia2762car";
    PartSpec& cover = g.body.at("cover");
    cover.at.dx = -239;
    cover.rails = host::Strings{"top,-92,155,-15"};
    g.body.at("gasblock").at.dx = -295 + 35;
    g.body.at("siderail").at.dx = -341 + 75;
    PartSpec& bottom = g.body.at("bottomrail");
    bottom.at.dx = -340 + 75;
    bottom.info->custom_offset_x = 0;
    bottom.info->custom_offset_y = 55;
    g.body.at("swivel").at.dx = -472 + 68;
    return g;
}

GUNSIM_REGISTER_GUN("ia2762car", "ia2_series", [] { return ia2Layout(ia2762car()); });

}  // namespace layouts
