// cr30ds: the twin of cr200ds with a shorter frame. The frame, the front sight and the hammer
// indicator stand elsewhere, two labels sit apart and the speedloader kicks less as it lets go;
// everything else is cr200ds.
#include "layouts/families/revolver/revolver.hpp"
#include "layouts/registry.hpp"

namespace layouts {

// What cr30ds and cr60ds share against cr200ds, the frame's and front sight's x aside.
void twinDifferences(Revolver& g) {
    g.body.at("frontsight").at.dy = -223;
    auto& indicator = std::get<host::HammerIndicator>(g.body.at("hmindicator").mech);
    indicator.start_y = -152;
    indicator.end_y = indicator.start_y - 10;
    g.body.at("hmindicator").at.dy = indicator.start_y;
    g.body.at("frontsight").info->custom_offset_x = -20;
    g.ejectrod.info.custom_offset_y = 15;
    g.magazine.loader.recoil_degree = 10;
}

Revolver cr30ds() {
    Revolver g = cr200ds();
    g.gun_id = "cr30ds";
    twinDifferences(g);
    g.receiverlower.part.at.dx = -23;
    g.body.at("frontsight").at.dx = -283;
    return g;
}

GUNSIM_REGISTER_GUN("cr30ds", "revolver", [] { return revolverLayout(cr30ds()); });

}  // namespace layouts
