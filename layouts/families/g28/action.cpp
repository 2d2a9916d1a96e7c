// The template's action: the bolt with its stroke, the cocker standing above it in its group,
// the drawn charging handle fixed behind it, the bolt stop shown pressed by its frame; and the
// fore end's barrel and muzzle in the barrel group.
#include "layouts/families/g28/g28.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

void g28Action(G28Rifle& g) {
    // Every stop is a distance behind the closed bolt: it cocks the hammer over its first 70,
    // throws the case at 103, feeds at 105 and is held open at 109 of its 110. The barrel is not
    // coupled to it.
    g.bolt = partAt("bolt", 135, -70);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 70;
    t.sound_x = 90;
    t.stop_x = 109;
    t.extract_x = 103;
    t.insert_x = 105;
    t.end_x = 110;
    t.close_speed = 75;
    t.is_cocking_ready_degree = -0.5;
    t.physics_force_x = -80;
    t.physics_force_y = -60;
    g.bolt.mech = t;

    // The cocker stands 57 behind and 30 above the bolt and does not ride with it; its group's
    // anchor point lies 53 further back and 25 above the bolt.
    g.cocker = {57, -30, 53, -25, {1, 1}, {false, false}, std::nullopt, "cocker"};

    // The hand draws the bolt by the handle 124 behind it and 27 above.
    g.cockhandle = fixedChargingHandle(124, -27, false);
    g.cockhandle.info->custom_offset_x = 140;
    g.cockhandle.info->custom_offset_y = -90;
    g.cockhandle.info->hint_offset_x = 10;

    // The stop shows by its frame whether it is pressed: frame 1 at rest, 2 pressed, the two
    // frames of 60 x 60 one above the other played once in 500 ms.
    g.boltstop = pushBoltStop(125, -41, frameSheet(60, 60, 2, true, 500),
                              partInfo("ボルトストップ", "Boltstop", -10, 0, false));
}

// The barrel hung by its rear end 8 ahead of the centre, its marker 28 further forward on its
// line, the chamber and fire points on the muzzle's line 9.5 below it; the muzzle meets the
// barrel's front end moved by its device's offsetX alone. The barrel takes no option update.
void g28Barrel(G28Rifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {8, -72, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = -43;
    p.insert_y = -62.5;
    p.firepoint_x = -520;
    p.firepoint_y = -62.5;
    rifleMuzzleFire(p);
    p.firepoint_trim_suppress_y = -5;
    b.defaultIsScrew = 1;
    b.markerDx = -20;
    b.markerSize = 20;
    b.optionUpdate = false;
    b.info = partInfo("バレル", "Barrel", 0, 0, false);

    g.muzzle.dx = 0;
    g.muzzle.dy = -62.5;
    g.muzzle.readOffsetY = false;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 0, true);
}

}  // namespace layouts
