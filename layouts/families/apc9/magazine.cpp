// The template's magazine: a double-column box hung by its top-left corner, its round column
// measured from it, a path straight down through a point 2 below the seat, and the loading
// geometry the pouch draws.
#include "layouts/families/apc9/apc9.hpp"
#include "layouts/runtime/round_column.hpp"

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
    straightBends(c, 60, 80);
    swayColumn(
        c, {.degree = 0.5, .back = 14, .changeStart = 1, .changeEnd = 0.5, .changeOffsetY = -1});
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
