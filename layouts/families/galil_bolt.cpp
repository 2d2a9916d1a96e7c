// The template's bolt, the cocker riding on it in its own group, and the fixed charging handle
// the hand works the bolt by. The extracted case is carried up out of the port before it is
// thrown.
#include "layouts/families/galil.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

void galilBolt(GalilRifle& g) {
    // Every stop is a distance behind the closed bolt; on safe the lever stops the handle at
    // safety_x.
    g.bolt = partAt("bolt", 67, -80);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 50;
    t.sound_x = 60;
    t.safety_x = 83;
    t.extract_x = 70;
    t.extract_y_offset = -20;
    t.is_move_extract_ammo = true;
    t.move_extract_time = 70;
    t.move_extract_rotation = 40;
    t.move_extract_offset_y = -20;
    t.insert_x = 93;
    t.stop_x = 128;
    t.end_x = 130;
    t.close_speed = 50;
    t.is_cocking_ready_degree = -1.5;
    t.physics_force_x = 120;
    t.physics_force_y = -60;
    g.bolt.mech = t;

    g.cocker = {16, -5, 16, 0, {1, 1}, {true, false}, std::nullopt, "cocker"};

    g.cockhandle = partAt("cockhandle", -70, -38);
    g.cockhandle.at.from = "bolt";
    g.cockhandle.storeOffsets = true;
    g.cockhandle.id = "cockhandle";
    g.cockhandle.type = "fixed";
    g.cockhandle.touch = "bolt";
    g.cockhandle.finish = Finish::ShadowOnly;
    g.cockhandle.info = partInfo("チャージングハンドル", "Charging handle", 0, 0, false);
}

}  // namespace layouts
