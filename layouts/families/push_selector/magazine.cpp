// The template's magazine: a double-column box hung by its top left corner, its column bending
// three times toward its end; the first round keeps its place whatever the item offsets move
// the magazine by.
#include "layouts/families/push_selector/push_selector.hpp"

namespace layouts {

void pushSelectorMagazine(PushSelectorRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -75;
    m.dy = -78;
    m.anchor = {0, 0};
    m.itemOffsets = true;
    m.startFromPart = true;
    m.startKeepsPlace = true;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_degree = 0;
    c.ammo_start_x = 123;
    c.ammo_start_y = 13;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = -0.9;
    c.step_y = 5.5;
    c.step_degree = 0.8;
    c.step_double_per = 2;
    c.curve_point1 = 11;
    c.add_x1 = -1.15;
    c.add_y1 = 0.7;
    c.add_degree1 = 0.05;
    c.curve_point2 = 25;
    c.add_x2 = -2.3;
    c.add_y2 = 0.6;
    c.add_degree2 = 0;
    c.curve_point3 = 30;
    c.add_x3 = -4.3;
    c.add_y3 = 0.6;
    c.add_degree3 = 0.4;
    c.recoil_degree = 0.5;
    c.recoil_back = 15;
    c.recoil_start_speed = 10;
    c.recoil_finish_speed = 400;
    c.recoil_boost = false;
    c.change_start_degree = 2;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    c.ammo_width = 69;
    c.ammo_height = 14;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 100, 200, true);
}

}  // namespace layouts
