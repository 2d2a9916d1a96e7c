// The template's double-column magazine, hung by its top right corner: round 1 50 ahead of and
// 14 below that corner, each next round 11 lower times the stagger, bending forward only from
// the 100th and again from the 120th; it drops straight down out of the gun, 5 back, unturned.
// A stored magazine holds what its own part's record says.
#include "layouts/families/cbjms/cbjms.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

void cbjmsMagazine(GripSafetySmg& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 142;
    m.dy = -132;
    m.anchor = {1, 0};
    m.startFromPart = true;
    m.readyDx = 0;
    m.readyDy = -5;
    m.hasMediumPoint = false;
    m.endDx = 5;
    m.endDy = 600;
    m.endDegree = 0;
    m.slowPer = 0.95;
    m.slowDegree = 0;
    // It falls straight down to its slow point, whatever the end of its path.
    m.slowDx = 0;
    // A stored magazine is read by its own item record alone: one whose part the catalogue
    // does not know holds no round in the gun.
    m.ownRecordOnly = true;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_degree = 0;
    c.ammo_start_x = -50;
    c.ammo_start_y = 14;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = 0;
    c.step_y = 11;
    c.step_degree = 0;
    c.step_double_per = 2.3;
    c.curve_point1 = 100;
    c.add_x1 = -0.7;
    c.add_y1 = 0;
    c.add_degree1 = 0.5;
    c.curve_point2 = 120;
    c.add_x2 = -1.3;
    c.add_y2 = 0;
    c.add_degree2 = 0.5;
    c.recoil_degree = 1.2;
    c.recoil_back = 22;
    c.recoil_start_speed = 10;
    c.recoil_finish_speed = 400;
    c.recoil_boost = false;
    c.change_start_degree = -1.3;
    c.change_end_degree = -2.3;
    c.change_offset_y = -33;
    c.ammo_width = 68;
    c.ammo_height = 23;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -50, 300, true);
}

}  // namespace layouts
