// The template's double-column magazine, its rounds, its path out of the grip and the loading
// geometry.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"

namespace layouts {

void hk45Magazine(DoubleActionPistol& g) {
    // A staggered column running down and back, dropped out down and to the rear.
    MagazineSpec& m = g.magazine;
    m.dx = 72;
    m.dy = -222;
    m.readyDx = -1;
    m.readyDy = -15;
    m.endDx = 130;
    m.endDy = 500;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 136;
    c.ammo_start_y = -197;
    c.ammo_start_degree = 4;
    c.ammo_ready_degree = 6;
    c.ammo_degree = 0;
    c.step_x = 8.1;
    c.step_y = 28;
    c.step_degree = -0.1;
    c.step_double_per = 1.5;
    c.ammo_width = 121;
    c.ammo_height = 42;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 120, 340, true);

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 103;
    l.start_insert_y = -75;
    l.slide_insert_y = -15;
    l.end_insert_x = -10;
    l.end_insert_y = -15;
    l.step_x = 11;
    l.follower_offset_x = 27;
    l.follower_offset_y = 0;
    l.follower_offset_first_x = 26;
    l.follower_offset_first_y = 27;
}

}  // namespace layouts
