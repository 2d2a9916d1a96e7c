// The aug rifles' bolt group: the bolt far back towards the butt, the invisible cocker whose
// group stands at the cocking handle 420 ahead of it, the five-frame handle that lifts into its
// notch at the end of its pull, and the invisible bolt stop of a gun that has none.
#include "host/records_shotgun.hpp"
#include "layouts/families/aug/aug.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

PartSpec invisibleBoltStop(At at, host::PartInfo info) {
    PartSpec s;
    s.category = "boltstop";
    s.noImage = true;
    s.noImageWidth = s.noImageHeight = 1;
    s.at = at;
    s.id = "boltstop";
    s.type = "rotation_right";
    s.mech = host::BoltStop{false, 0, -7, true};
    s.touch = "boltstop";
    s.takesRotation = true;
    s.anchorUpdate = true;
    s.info = std::move(info);
    return s;
}

void augBoltGroup(AugGun& g) {
    g.bolt = partAt("bolt", 285, -56);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.end_x = 139;
    t.stop_x = 136;
    t.cock_end_x = 70;
    t.sound_x = 90;
    t.extract_x = 102;
    t.insert_x = 104;
    t.close_speed = 70;
    t.is_cocking_ready_degree = -0.5;
    t.physics_force_x = -40;
    t.physics_force_y = -100;
    // At the end of its pull the handle lifts into a notch that holds the bolt open.
    t.cock_up = true;
    g.bolt.mech = t;

    // The cocker is an invisible region at the bolt; its group stands 420 ahead of it.
    g.cocker = {0, 0, -420, 0, {1, 1}, {false, false}, engine::Point{80, 50}, "cocker"};
    g.cocker.castsShadow = false;
    // The hand takes the handle, never the unseen cocker under it.
    g.cocker.regionTakesHand = false;

    PartSpec& h = g.cockhandle = partAt("cockhandle", -420, -25);
    h.at.from = "bolt";
    h.storeOffsets = true;
    h.id = "cockhandle";
    h.type = "fixed";
    h.touch = "bolt";
    h.finish = Finish::ShadowOnly;
    h.sprite = frameStrip(72, 72, 5, 1, "cock", 100);
    h.mech = host::ChargingHandle{1, std::nullopt, std::nullopt};
    h.info = partInfo("チャージングハンドル", "Charging handle", 80, 30, true);

    g.boltstop = invisibleBoltStop({138, -37, std::nullopt},
                                   partInfo("ボルトストップ", "Boltstop", -10, 0, false));
}

}  // namespace layouts
