// The template's magazine: a double-column box hung by its top right corner, its column bending
// three times toward its end; the first round keeps its place whatever the item offsets move
// the magazine by.
#include "layouts/families/galil/galil.hpp"

namespace layouts {

void galilMagazine(GalilRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 114;
    m.dy = -84;
    m.anchor = {1, 0};
    m.itemOffsets = true;
    m.startFromPart = true;
    m.startKeepsPlace = true;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_degree = 0;
    c.ammo_start_x = -50;
    c.ammo_start_y = 10;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = -0.3;
    c.step_y = 5;
    c.step_degree = 0.6;
    c.step_double_per = 2;
    c.curve_point1 = 11;
    c.add_x1 = -0.6;
    c.add_y1 = 0.5;
    c.add_degree1 = 0.01;
    c.curve_point2 = 22;
    c.add_x2 = -1.2;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.01;
    c.curve_point3 = 30;
    c.add_x3 = -1.4;
    c.add_y3 = 0.01;
    c.add_degree3 = 0.4;
    rotatingRifleMagazineSway(c);
    c.ammo_width = 64;
    c.ammo_height = 9;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -80, 200, true);
}

}  // namespace layouts
