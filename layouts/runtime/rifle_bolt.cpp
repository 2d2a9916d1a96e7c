/*
 * Describes a rifle bolt's stroke in two layers, and the handle that hangs on it. The shared layer
 * sets feeding, closing and case-throwing values but no stops beyond the lock and jam positions;
 * the rotating bolt adds its own stops on top.
 */
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

host::BoltTravel selfLoadingRifleBolt() {
    host::BoltTravel t;
    t.lock_x = 2;
    t.jammed_x = 30;
    t.inserting_tmp_done_per = 0.95;
    t.fire_speed = 10;
    t.ammo_insert_speed = 10;
    t.is_cocking_effect_revert = true;
    t.pull_degree_per = -0.001;
    t.pull_return_degree = 0.1;
    t.pull_offset_per = 0.01;
    // A thrown case spins and scatters the same way from every rifle.
    t.physics_rx_start = -40;
    t.physics_rx_end = -30;
    t.physics_ry_start = 0;
    t.physics_ry_end = 40;
    t.physics_rnd = 0.2;
    return t;
}

host::BoltTravel rotatingRifleBolt(double closeSpeed) {
    // A change to the shared values reaches this stroke too, except for fields assigned again
    // below.
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 50;
    t.sound_x = 60;
    // The stops must keep their order along the stroke: 50, 60, 88, 90, 93, 128, 130. At 88 the
    // safe stop lies 2 short of extraction.
    t.safety_x = 88;
    t.extract_x = 90;
    t.extract_y_offset = -20;
    t.is_move_extract_ammo = true;
    t.move_extract_time = 70;
    t.move_extract_rotation = 40;
    t.move_extract_offset_y = -20;
    t.insert_x = 93;
    t.stop_x = 128;
    t.end_x = 130;
    t.close_speed = closeSpeed;
    t.is_cocking_ready_degree = -1.5;
    t.physics_force_x = 120;
    t.physics_force_y = -60;
    return t;
}

PartSpec fixedChargingHandle(double dx, double dy, bool custom) {
    PartSpec h = partAt("cockhandle", dx, dy);
    // Makes dx and dy count from the bolt instead of the screen centre.
    h.at.from = "bolt";
    h.storeOffsets = true;
    h.id = "cockhandle";
    h.type = "fixed";
    h.touch = "bolt";
    h.finish = Finish::ShadowOnly;
    h.info = partInfo("チャージングハンドル", "Charging handle", 0, 0, custom);
    return h;
}

}  // namespace layouts
