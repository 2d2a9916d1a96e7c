// f2000's bolt group: the bolt far back towards the butt, the cocker image at the bolt whose
// group stands 13 above it, the ten-frame handle 420 ahead that swings out and stays out, and
// the invisible bolt stop of a gun that has none.
#include "host/records_shotgun.hpp"
#include "layouts/families/f2000/f2000.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/swing_handle.hpp"

namespace layouts {

void f2000BoltGroup(F2000Gun& g) {
    g.bolt = partAt("bolt", 200, -115);
    g.bolt.id = "bolt";
    g.bolt.isBody = false;
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 70;
    t.sound_x = 130;
    t.extract_x = 135;
    t.insert_x = 140;
    t.stop_x = 185;
    t.end_x = 190;
    t.close_speed = 60;
    t.is_cocking_ready_degree = -0.5;
    t.physics_force_x = -30;
    t.physics_force_y = -20;
    // At the end of its pull the handle lifts into a notch that holds the bolt open.
    t.cock_up = true;
    g.bolt.mech = t;

    // A cocker image on the bolt that does not travel with it; its group is anchored by its
    // bottom-right corner, 13 above the bolt, and casts no shadow.
    g.cocker = {0, 0, 0, -13, {1, 1}, {false, false}, std::nullopt, "cocker"};
    g.cocker.castsShadow = false;

    // Swung out through ten frames by the pull, it stays out; its shadow lies in the main layer,
    // raised just under it.
    g.cockhandle = swingHandle(-420, -26, 120, 70,
                               partInfo("チャージングハンドル", "Charging handle", 0, 0, true));
    g.cockhandle.sprite = frameStrip(120, 70, 1, 10, "swing", 100);
    g.cockhandle.mech = host::ChargingHandle{1, 5, false};
    g.cockhandle.shadowContainer = "gunMain";
    g.cockhandle.isBody = false;

    g.boltstop = invisibleBoltStop({0, 0, std::nullopt},
                                   partInfo("ボルトストップ", "Boltstop", -10, 0, false));
}

}  // namespace layouts
