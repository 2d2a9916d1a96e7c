/*
 * Builds the descriptions of a slide pistol's carrier, touch zone, barrel and muzzle, mixing
 * shared constants with the caller's values. Carrier and touch zone both start from imagelessPart
 * and are tied together by the id "bolt". Nothing is placed here: the functions return plain specs
 * by value.
 */
#include "layouts/runtime/pistol_slide.hpp"

#include <utility>

namespace layouts {

PartSpec imagelessPart(const char* category, double dx, double dy, double w, double h,
                       engine::Color color) {
    PartSpec s = partAt(category, dx, dy);
    s.noImage = true;
    s.noImageWidth = w;
    s.noImageHeight = h;
    s.noImageColor = color;
    return s;
}

PartSpec pistolCarrier(double dx, double dy, const PistolSlideStops& stops) {
    // The fourth colour component, 0.01, leaves the red area all but transparent.
    PartSpec carrier = imagelessPart("bolt", dx, dy, 200, 80, {1, 0, 0, 0.01f});
    // The touch zone names this id both as its origin and as what it works, so the three strings
    // must change together.
    carrier.id = "bolt";
    host::BoltTravel t;
    t.lock_x = 2;
    t.cock_end_x = 70;
    t.barrel_end_x = stops.barrelEnd;
    t.barrel_action_per = 0.2;
    t.barrel_start_degree = 0;
    t.barrel_end_degree = stops.barrelEndDegree;
    t.sound_x = 100;
    t.jammed_x = 131;
    t.extract_x = stops.extract;
    t.insert_x = stops.insert;
    t.stop_x = stops.stop;
    t.end_x = stops.end;
    t.inserting_tmp_done_per = stops.insertingDonePer;
    t.fire_speed = 20;
    t.close_speed = stops.closeSpeed;
    t.ammo_insert_speed = 70;
    t.pull_degree_per = 0.01;
    t.pull_return_degree = -1;
    t.pull_offset_per = 0.2;
    t.physics_force_x = 600;
    t.physics_force_y = -600;
    t.physics_rx_start = 20;
    t.physics_rx_end = 70;
    t.physics_ry_start = 0;
    t.physics_ry_end = 40;
    t.physics_rnd = 0.2;
    t.is_manualy_holdopen = true;
    // mech takes a copy, so a field set on t after this line would not reach the carrier.
    carrier.mech = t;
    return carrier;
}

PartSpec pistolSlideTouchZone(double w, double h, engine::Color color) {
    PartSpec zone = imagelessPart("cockhandle", 0, 0, w, h, color);
    // With offsets of 0 and 0 measured from the carrier, the zone sits on the carrier's own
    // position rather than the screen centre.
    zone.at.from = "bolt";
    zone.storeOffsets = true;
    zone.id = "cockhandle";
    zone.type = "fixed";
    zone.touch = "bolt";
    return zone;
}

BarrelSpec pistolBarrel(double x, double y, const PistolBore& bore, host::PartInfo info) {
    BarrelSpec b;
    b.at = {x, y, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = bore.insertX;
    p.insert_y = bore.insertY;
    p.firepoint_x = bore.fireX;
    p.firepoint_y = bore.fireY;
    p.firepoint_trim_x = -180;
    p.firepoint_trim_y = -20;
    p.firepoint_trim_suppress_x = -10;
    p.firepoint_trim_suppress_y = bore.suppressedTrimY;
    p.firepoint_move_width = -20;
    p.fire_scale = 1.8;
    p.fire_suppress_scale = 0.3;
    b.defaultIsScrew = 0;
    b.markerDx = 20;
    b.info = std::move(info);
    return b;
}

MuzzleSpec pistolMuzzle(double dy, host::PartInfo info) {
    MuzzleSpec m;
    m.dy = dy;
    m.readOffsetY = true;
    m.groupIsMove = true;
    m.info = std::move(info);
    return m;
}

}  // namespace layouts
