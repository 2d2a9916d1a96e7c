// The template's bolt, its cocker group and the cocking tube with the swinging charging handle
// far ahead of the bolt: the hand works the bolt through the handle, which locks up at the rear
// holding the bolt back until it is slapped home.
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/swing_handle.hpp"

namespace layouts {

void rollerDelayedBolt(RollerDelayedRifle& g) {
    // Every stop is a distance behind the closed bolt.
    g.bolt = partAt("bolt", -57, -73);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 70;
    t.sound_x = 70;
    t.extract_x = 85;
    t.insert_x = 130;
    t.stop_x = 138;
    t.end_x = 141;
    t.close_speed = 63;
    t.is_cocking_ready_degree = -0.5;
    t.physics_force_x = 180;
    t.physics_force_y = -100;
    t.cock_up = true;
    g.bolt.mech = t;

    g.cocker = {0, 0, -20, -26, {1, 1}, {false, false}, std::nullopt, "cocker"};
    g.cocker.castsShadow = false;
    g.cocker.anchorX = 1;

    g.cockhandle =
        swingHandle(-212, -22, 90, 80,
                    partInfo("チャージングハンドル", "Charging handle", -60, -40, false, -20, 10));
    // Ten frames in one column: the handle swings out by the fifth as it is drawn.
    g.cockhandle.sprite = frameStrip(90, 80, 1, 10, "swing", 100);
    g.cockhandle.mech = host::ChargingHandle{1, 5, false};
    g.cockhandle.isBody = true;

    // The cocking tube shares the inner receiver's place, over the barrel.
    PartSpec tube = framePart("cockingtube", -229, -83, Finish::OptionOnly,
                              partInfo("コッキングチューブ", "Cocking tube", 30, -28, true), true);
    g.body["cockingtube"] = tube;
}

}  // namespace layouts
