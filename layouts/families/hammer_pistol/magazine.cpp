// The template's double-column magazine, its rounds, its path out of the grip, the loading
// geometry and the cartridge sheets.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"

namespace layouts {

void cz75bMagazine(HammerPistol& g) {
    // A staggered column running down and back, dropped out down and to the rear.
    MagazineSpec& m = g.magazine;
    m.dx = 99;
    m.dy = -210;
    m.readyDx = -1;
    m.readyDy = -5;
    m.hasMediumPoint = false;
    m.endDx = 160;
    m.endDy = 500;
    m.slowPer = 0.9;
    m.slowDegree = 0;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_start_x = 174;
    c.ammo_start_y = -178;
    c.ammo_ready_degree = 2;
    c.step_x = 8.4;
    c.step_y = 25;
    c.step_degree = 0;
    c.step_double_per = 1.5;
    c.recoil_degree = 10;
    c.recoil_back = 150;
    c.recoil_start_speed = 50;
    c.recoil_finish_speed = 400;
    c.recoil_boost = true;
    c.change_start_degree = 1;
    c.change_end_degree = -1;
    c.change_offset_y = -14;
    c.ammo_width = 117;
    c.ammo_height = 40;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 20, 350, true);

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.screen_offset_x = 105;
    l.screen_offset_y = 0;
    l.start_insert_x = -90;
    l.start_insert_y = -55;
    l.medium_insert_x = -90;
    l.medium_insert_y = -50;
    l.slide_insert_x = -90;
    l.slide_insert_y = -1;
    l.end_insert_x = 0;
    l.end_insert_y = -1;
    l.ammo_height = 28;
    l.step_x = 9;
    l.follower_offset_x = 33;
    l.follower_offset_y = 15;
    l.follower_offset_first_x = 28;
    l.follower_offset_first_y = 30;
    l.step_double_per = 1.9;

    g.cartridges.ammoRotate = {150, 45, 20, 150};
    g.cartridges.caseEndScale = 0.9;
}

}  // namespace layouts
