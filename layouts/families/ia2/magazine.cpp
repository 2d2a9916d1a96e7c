// The template's double-column magazine: round 1 84 behind and 12 below its top-left corner,
// each next round 5.5 lower times the stagger, bending forward from the 15th and again from the
// 26th; it drops straight down out of the gun without turning.
#include "layouts/families/ia2/ia2.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

void straightDropPath(MagazineSpec& m) {
    m.anchor = {0, 0};
    m.startFromPart = true;
    m.hasMediumPoint = false;
    m.endDx = 0;
    m.endDy = 600;
    m.endDegree = 0;
    m.slowPer = 0.95;
    m.slowDegree = 0;
    // The gun status names the magazine in the gun; the group's path does not.
    m.pathNamesMagazine = false;
}

void ia2Magazine(Ia2Rifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -149;
    m.dy = -80;
    straightDropPath(m);
    m.readyDx = 0;
    m.readyDy = -3;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_degree = 0;
    c.ammo_start_x = 84;
    c.ammo_start_y = 12;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 2;
    c.step_x = 0;
    c.step_y = 5.5;
    c.step_degree = 0;
    c.step_double_per = 2.6;
    c.curve_point1 = 15;
    c.add_x1 = -0.8;
    c.add_y1 = 0;
    c.add_degree1 = 1.2;
    c.curve_point2 = 26;
    c.add_x2 = -1.5;
    c.add_y2 = 0;
    c.add_degree2 = 0;
    rifleMagazineSway(c);
    c.ammo_width = 72;
    c.ammo_height = 13;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 80, 180, true);
}

}  // namespace layouts
