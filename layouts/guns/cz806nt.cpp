// cz806nt: cz806 with another magazine: shorter rounds in a column that bends later and less,
// drawn further back, dropping straight without turning, and larger thrown cases at their size.
#include "layouts/guns/cz806.hpp"
#include "layouts/registry.hpp"

namespace layouts {

ModularCarbine cz806nt() {
    ModularCarbine g = cz806();
    g.gun_id = "cz806nt";
    g.loadmag.screen_offset_y = 0;
    g.loadmag.step_x = 0;

    MagazineSpec& m = g.magazine;
    m.dx = -51;
    m.dy = -76;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 40;
    c.ammo_start_y = -63;
    c.step_x = -0.1;
    c.step_y = 5;
    c.step_degree = 0.2;
    c.curve_point1 = 20;
    c.add_x1 = -0.7;
    c.add_y1 = 0.6;
    c.add_degree1 = 0.7;
    c.curve_point2 = 25;
    c.add_x2 = -1;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.8;
    c.recoil_degree = 0.2;
    c.recoil_back = 10;
    c.ammo_width = 72;
    c.ammo_height = 13;
    m.hasMediumPoint = false;
    m.slowDegree = 0;
    m.info.custom_offset_x = 60;
    m.info.custom_offset_y = 140;

    g.cartridges.ammoRotate = {100, 18, 20, 100};
    g.cartridges.caseStartScale = 1;
    return g;
}

GUNSIM_REGISTER_GUN("cz806nt", "modular_carbine", [] { return modularCarbineLayout(cz806nt()); });

}  // namespace layouts
