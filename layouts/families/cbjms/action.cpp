// The template's action: the bolt with its stroke, the cocker group standing 380 behind it, the
// charging handle fixed 377 behind it, and the barrel with its muzzle.
#include "layouts/families/cbjms/cbjms.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

void cbjmsAction(GripSafetySmg& g) {
    // Every stop is a distance behind the closed bolt: it cocks the hammer over its first 60,
    // throws the case at 70, feeds at 75 and would be held open at 120 of its 130. The barrel is
    // not coupled to it.
    g.bolt = partAt("bolt", -22, -148);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 60;
    t.sound_x = 70;
    t.stop_x = 120;
    t.extract_x = 70;
    t.insert_x = 75;
    t.end_x = 130;
    t.move_extract_time = 70;
    t.move_extract_offset_x = 120;
    t.close_speed = 33;
    t.is_cocking_ready_degree = -0.5;
    t.physics_force_x = 10;
    t.physics_force_y = -30;
    g.bolt.mech = t;

    // The cocker stands 16 above the bolt and does not ride with it; its group hangs by its
    // lower right corner 380 behind and 13 above the bolt.
    g.cocker = {0, -16, 380, -13, {1, 1}, {false, false}, std::nullopt, "cocker"};
    g.cocker.castsShadow = false;

    // The hand draws the bolt by the handle 377 behind it and 22 above.
    g.cockhandle = fixedChargingHandle(377, -22, false);
}

// The barrel hung by its rear end, its marker 190 ahead of it on its line; the muzzle on its
// front end, threaded by default. The muzzle's label stays put whichever device is fitted.
void cbjmsBarrel(GripSafetySmg& g) {
    BarrelSpec& b = g.barrel;
    b.anchor = {1, 0.5};
    b.at = {35, -144, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = 15;
    p.insert_y = -144;
    p.firepoint_x = -320;
    p.firepoint_y = -144;
    p.firepoint_trim_x = -120;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = -25;
    p.firepoint_trim_suppress_y = 0;
    p.firepoint_move_width = 10;
    p.fire_scale = 1.3;
    p.fire_suppress_scale = 0.2;
    b.defaultIsScrew = 1;
    b.markerDx = -155;
    b.markerSize = 20;
    b.info = partInfo("バレル", "Barrel", 0, 0, false);

    g.muzzle.dy = -144;
    g.muzzle.infoLessItemOffsetX = true;
    g.muzzle.infoLessItemOffsetY = true;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 0, true);
}

}  // namespace layouts
