// The template's curved double-column magazine: its column bends from the 8th and the 18th
// round, and it drops straight down out of the gun.
#include "layouts/families/g36/g36.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

void g36cMagazine(G36Carbine& g) {
    // The magazine and its first round, each at a place of its own moved by one common shift.
    const double shiftX = -145, shiftY = -8;
    MagazineSpec& m = g.magazine;
    m.dx = -9 + shiftX;
    m.dy = -65 + shiftY;
    m.anchor = {0, 0};
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_degree = 0;
    c.ammo_start_x = 80 + shiftX;
    c.ammo_start_y = -46 + shiftY;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = -0.3;
    c.step_y = 5;
    c.step_degree = 0;
    c.step_double_per = 2.6;
    c.curve_point1 = 8;
    c.add_x1 = -0.55;
    c.add_y1 = 0.6;
    c.add_degree1 = 1.3;
    c.curve_point2 = 18;
    c.add_x2 = -1;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.35;
    rifleMagazineSway(c);
    // Changed, it tilts a degree forward settling to half a degree, barely lifted.
    c.change_start_degree = 1;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    c.ammo_width = 80;
    c.ammo_height = 12;
    straightDownRifleMagazine(m);
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 50, 180, true);
}

}  // namespace layouts
