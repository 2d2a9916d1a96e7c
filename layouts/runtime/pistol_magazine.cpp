/*
 * Turns a pistol's shape into the host's magazine and loading-view records by copying the values
 * that vary and writing the shared ones as constants. The functions keep no state and do not call
 * each other, so a constant changed here reaches each pistol built through them.
 */
#include "layouts/runtime/pistol_magazine.hpp"

#include "layouts/runtime/round_column.hpp"

namespace layouts {

MagazineSpec pistolMagazine(const PistolMagazineShape& s) {
    MagazineSpec m;
    m.dx = s.dx;
    m.dy = s.dy;
    m.readyDx = s.readyDx;
    m.readyDy = s.readyDy;
    m.hasMediumPoint = false;
    m.endDx = s.dropDx;
    m.endDy = 500;
    m.slowPer = 0.9;
    m.slowDegree = 0;
    // A reference, not a copy, so the writes through it land in the spec that is returned.
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_start_x = s.firstX;
    c.ammo_start_y = s.firstY;
    c.ammo_ready_degree = s.readyDegree;
    c.step_x = s.stepX;
    c.step_y = s.stepY;
    c.step_degree = 0;
    c.step_double_per = s.doublePer;
    swayColumn(c, {.degree = 10,
                   .back = 150,
                   .startSpeed = 50,
                   .boost = true,
                   .changeStart = 1,
                   .changeEnd = -1,
                   .changeOffsetY = -14});
    c.ammo_width = s.roundWidth;
    c.ammo_height = s.roundHeight;
    m.info = s.info;
    return m;
}

host::LoadmagDetails pistolLoadmag(const PistolLoadmagShape& s) {
    host::LoadmagDetails l;
    l.is_double_column = true;
    l.screen_offset_x = s.screenX;
    l.screen_offset_y = 0;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = -90;
    l.start_insert_y = s.startY;
    l.medium_insert_y = s.mediumY;
    // Slide and end share one height while x goes from -90 to 0, so the last leg is purely
    // horizontal; two different heights would tilt it.
    l.slide_insert_y = l.end_insert_y = s.seatY;
    l.end_insert_x = 0;
    l.ammo_height = s.roundHeight;
    l.step_x = s.stepX;
    l.follower_offset_x = s.follower.x;
    l.follower_offset_y = s.follower.y;
    l.follower_offset_first_x = s.followerFirst.x;
    l.follower_offset_first_y = s.followerFirst.y;
    l.step_double_per = s.doublePer;
    return l;
}

void pistolCartridges(Cartridges& c) {
    c.ammoRotate = {150, 45, 20, 150};
    c.caseEndScale = 0.9;
}

}  // namespace layouts
