// The template's magazine: a double-column box hung by its top-left corner, its round column
// measured from it, a path straight down through a point 2 below the seat, and the loading
// geometry the pouch draws.
#include "layouts/families/apc9/apc9.hpp"

namespace layouts {

void apc9Magazine(Apc9Gun& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -234;
    m.dy = -90;
    m.anchor = {0, 0};
    m.startFromPart = true;
    m.readyDx = -2;
    m.readyDy = -11;
    m.hasMediumPoint = true;
    m.mediumDy = 2;
    m.mediumDegree = 0;
    m.slowDegree = 0;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_start_x = 79;
    c.ammo_start_y = 17;
    c.ammo_start_degree = 1;
    c.ammo_ready_degree = 4;
    c.step_x = -0.7;
    c.step_y = 7;
    c.step_degree = 0.12;
    c.step_double_per = 1.8;
    // The column is straight: both bends add nothing.
    c.curve_point1 = 60;
    c.add_x1 = c.add_y1 = c.add_degree1 = 0;
    c.curve_point2 = 80;
    c.add_x2 = c.add_y2 = c.add_degree2 = 0;
    c.recoil_degree = 0.5;
    c.recoil_back = 14;
    c.recoil_start_speed = 10;
    c.recoil_finish_speed = 400;
    c.change_start_degree = 1;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    c.ammo_width = 52;
    c.ammo_height = 18;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 50, 180, true);

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.screen_offset_x = -6;
    l.screen_offset_y = -38;
    l.start_insert_y = -55;
    l.medium_insert_y = -38;
    l.slide_insert_y = -20;
    l.end_insert_y = -20;
    l.ammo_height = 30;
    l.step_x = 0;
    l.follower_offset_x = l.follower_offset_first_x = 1;
    l.follower_offset_y = l.follower_offset_first_y = 14;
    l.step_double_per = 1.2;
}

}  // namespace layouts
