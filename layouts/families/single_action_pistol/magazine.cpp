// The template's double-column magazine over the frame-lever hammer pistols' one: its rounds,
// spaced like a single column, its path out of the grip and the loading geometry.
#include "layouts/families/single_action_pistol/single_action_pistol.hpp"

namespace layouts {

void browninghpMagazine(SingleActionPistol& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 107;
    m.dy = -190;
    m.readyDx = -2;
    m.readyDy = -20;
    m.endDx = 120;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 176;
    c.ammo_start_y = -155;
    c.ammo_ready_degree = 8;
    c.step_x = 6.5;
    c.step_y = 26;
    c.step_double_per = 1;
    c.change_start_degree = -1;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 80, 330, true);

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 113;
    l.start_insert_y = -68;
    l.slide_insert_y = l.end_insert_y = -21;
    l.ammo_height = 28;
    l.step_x = 7.8;
    l.follower_offset_x = l.follower_offset_first_x = 20;
    l.follower_offset_y = l.follower_offset_first_y = 21;
}

}  // namespace layouts
