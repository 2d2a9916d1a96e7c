// The template's curved double-column magazine: its column bends from the 20th and the 25th
// round, and it drops straight down out of the gun.
#include "layouts/families/modular_carbine/modular_carbine.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

void modularCarbineMagazine(ModularCarbine& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -14;
    m.dy = -50;
    m.anchor = {0, 0};
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_width = 72;
    c.ammo_height = 13;
    c.ammo_start_x = 72;
    c.ammo_start_y = -35;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.ammo_degree = 0;
    c.step_x = -0.1;
    c.step_y = 5;
    c.step_degree = 0.2;
    c.step_double_per = 2.6;
    c.curve_point1 = 20;
    c.add_x1 = -0.75;
    c.add_y1 = 0.6;
    c.add_degree1 = 0.7;
    c.curve_point2 = 25;
    c.add_x2 = -1;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.8;
    rifleMagazineSway(c);
    straightDownRifleMagazine(m);
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 10, 180, true);
}

}  // namespace layouts
