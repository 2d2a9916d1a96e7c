// The template's bolt group: the bolt and its travel, the cocker riding ahead of it, the
// charging handle that swings out through five frames, and the bolt-stop lever.
#include "layouts/families/apc9/apc9.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/swing_handle.hpp"

namespace layouts {

void apc9BoltGroup(Apc9Gun& g) {
    // Built closed; it runs 130 back, and the bolt stop holds it open 2 short of that.
    g.bolt = partAt("bolt", -115, -121);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.end_x = 130;
    t.stop_x = 128;
    t.safety_x = 88;
    t.cock_end_x = 50;
    t.sound_x = 60;
    t.extract_x = 110;
    t.insert_x = 119;
    t.close_speed = 63;
    t.is_cocking_ready_degree = -1.5;
    t.physics_force_x = 60;
    t.physics_force_y = -100;
    t.physics_rnd = 0.3;
    g.bolt.mech = t;

    // The cocker lies 89 ahead of and 20 above the bolt; its group stands 16 behind that.
    g.cocker = {-89, -20, 16, -11, {1, 1}, {false, false}, std::nullopt, "cocker"};

    // Drawn back, the handle swings out through its five frames.
    g.cockhandle = swingHandle(-155, -10, 80, 70,
                               partInfo("チャージングハンドル", "Charging handle", 0, -30, false));

    // The lever turns about a pivot three of its widths ahead of it, at mid-height.
    g.boltstop = turningStop(-288, -46, -2);
    g.boltstop.anchor = engine::Point{-3, 0.5};
    g.boltstop.info = partInfo("ボルトストップ", "Bolt stop", 0, 0, false, 173, -10);
}

}  // namespace layouts
