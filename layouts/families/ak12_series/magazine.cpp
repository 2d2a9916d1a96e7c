// The template's curved double-column magazine: placed by its top-left corner plus the stored
// magazine's item offsets while its first round keeps its place, its column bending from the
// 11th, the 21st and the 30th round, dropping straight down through a turned middle point.
#include "layouts/families/ak12_series/ak12_series.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

void ak203Magazine(RailedRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -78;
    m.dy = -75;
    m.anchor = {0, 0};
    m.itemOffsets = true;
    m.startFromPart = true;
    m.startKeepsPlace = true;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_degree = 0;
    // The first round 150 behind and 11 below the magazine's corner: (72, -64).
    c.ammo_start_x = 150;
    c.ammo_start_y = 11;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = -0.9;
    c.step_y = 5.5;
    c.step_degree = 0.7;
    c.step_double_per = 2;
    c.curve_point1 = 11;
    c.add_x1 = -1.6;
    c.add_y1 = 0.5;
    c.add_degree1 = 1.2;
    c.curve_point2 = 21;
    c.add_x2 = -3.3;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.8;
    c.curve_point3 = 30;
    c.add_x3 = -4.3;
    c.add_y3 = 0.6;
    c.add_degree3 = 0.4;
    rotatingRifleMagazineSway(c);
    c.ammo_width = 65;
    c.ammo_height = 11;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 100, 200, true);
}

}  // namespace layouts
