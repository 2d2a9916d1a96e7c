// The template's action and fire control: the bolt with its travel, the cocker riding it in its
// group just behind, the handle swinging out 103 ahead of the bolt, the hammer, the trigger group
// turning about its marker above and ahead of the trigger, the lever that starts on full, the
// turning magazine catch and the bolt stop pushed up to let a held-open bolt go.
#include "layouts/families/g36/g36.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/swing_handle.hpp"

namespace layouts {

void g36cAction(G36Carbine& g) {
    // Held open at 128 of its 130; the case leaves at 110 without being carried, a round goes in
    // at 119, and the case is thrown back and a little up.
    g.bolt = partAt("bolt", -84, -86);
    g.bolt.id = "bolt";
    host::BoltTravel t = rotatingRifleBolt(63);
    t.extract_x = 110;
    t.extract_y_offset = 0;
    t.is_move_extract_ammo = false;
    t.move_extract_time = 0;
    t.move_extract_rotation = 0;
    t.move_extract_offset_y = 0;
    t.insert_x = 119;
    t.physics_force_x = -60;
    t.physics_force_y = -10;
    t.physics_rnd = 0.3;
    g.bolt.mech = t;

    // The cocker lies on the bolt, its group hung by the bottom-right corner 16 behind and 5
    // below it; its shadow twin takes the group's place.
    CockerSpec& c = g.cocker;
    c = {0, 0, 16, 5, {1, 1}, {true, false}, std::nullopt, "cocker"};
    c.shadowTwinPlaced = true;

    g.cockhandle = swingHandle(-103, -23, 90, 60,
                               partInfo("チャージングハンドル", "Charging handle", 0, -30, true));

    // Held open 1 below where it rests; pushed 4 up it lets the bolt go.
    PartSpec stop = slidingBoltStop("pushup", -10, -23, 0, 0, 1, -4, false,
                                    partInfo("ボルトストップ", "Bolt stop", 0, 0, false, 15, 20));
    stop.noImage = false;
    g.boltstop = stop;
}

void g36cFireControl(G36Carbine& g) {
    g.hammer = rifleHammer(11, -32);
    g.hammer.anchor = engine::Point{0.54, 0.86};

    TriggerSpec& t = g.trigger;
    t.at = {63, 44, std::nullopt};
    // 21 ahead of the trigger's place and 64 above it.
    t.marker = {42, -20};
    t.group = shortPullTriggerGroup();
    t.group.hammer_unlink_is_safety = true;
    t.info = partInfo("トリガー", "Trigger", 0, 0, false, -20, -20);

    SelectorSpec& s = g.selector;
    s.at = {68, -36, std::nullopt};
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.5;
    s.selector.positions = safeSingleFullPositions(0, 30, 80);
    s.startNo = 3;
    s.info = partInfo("セレクター", "Selector", 25, 20, false);

    g.magazinecatch = turningMagazineCatch(-11, 21);
    g.magazinecatch.anchor = engine::Point{0.86, 0.28};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 16);
}

}  // namespace layouts
