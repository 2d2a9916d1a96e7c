// The template's action: the bolt with its travel, the invisible cocker riding the bolt far
// ahead of it in its group, the charging handle fixed to the bolt and the image-less bolt stop
// pushed up to let a held-open bolt go.
#include "layouts/families/modular_carbine/modular_carbine.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

void modularCarbineAction(ModularCarbine& g) {
    // Every stop is a distance behind the closed bolt: it cocks the hammer over its first 70,
    // throws the case at 115, feeds at 118 and is held open at 136 of its 139.
    g.bolt = partAt("bolt", -27, -65);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 70;
    t.sound_x = 90;
    t.extract_x = 115;
    t.is_move_extract_ammo = true;
    t.move_extract_time = 70;
    t.move_extract_rotation = 0;
    t.move_extract_offset_x = 120;
    t.move_extract_offset_y = 0;
    t.insert_x = 118;
    t.stop_x = 136;
    t.end_x = 139;
    t.close_speed = 50;
    t.is_cocking_ready_degree = -0.5;
    t.physics_force_x = -80;
    t.physics_force_y = -40;
    g.bolt.mech = t;

    // An 80 by 50 region on the bolt, only the mark of its group 420 ahead; the hand draws the
    // bolt by the handle.
    g.cocker = {0, 0, -420, 0, {1, 1}, {true, false}, engine::Point{80, 50}, "cocker"};
    g.cocker.castsShadow = false;
    g.cocker.regionTakesHand = false;

    g.cockhandle = fixedChargingHandle(62, -3, false);
    g.cockhandle.info = partInfo("チャージングハンドル", "Charging handle", 30, 30, false);

    // Held open 1 below where it rests; pushed 4 up it lets the bolt go.
    g.boltstop = slidingBoltStop("pushup", 120, 90, 50, 70, 1, -4, false,
                                 partInfo("ボルトストップ", "Bolt stop", -10, 0, false, 10, -20));
}

}  // namespace layouts
