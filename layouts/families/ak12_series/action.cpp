// The template's action and fire control: the bolt with the rotating-bolt rifle's stroke, the
// cocker riding 16 behind and 5 above it in a group hung 32 behind the bolt, the charging
// handle fixed to the bolt's front, the hammer, the trigger group turning about its marker above
// and ahead of the trigger, the lever that starts on full, the turning magazine catch and the
// bolt stop the rifle does not show.
#include "layouts/families/ak12_series/ak12_series.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

void ak203Action(RailedRifle& g) {
    g.bolt = partAt("bolt", 80, -73);
    g.bolt.id = "bolt";
    g.bolt.mech = rotatingRifleBolt(60);

    // The cocker group hangs by its bottom-right corner 16 behind the cocker, at the bolt's
    // height; its shadow twin takes the group's place.
    CockerSpec& c = g.cocker;
    c = {16, -5, 16, 0, {1, 1}, {true, false}, std::nullopt, "cocker"};
    c.shadowTwinPlaced = true;

    g.cockhandle = fixedChargingHandle(-84, -17, false);

    // Nothing holds the bolt open: an invisible stand-in that still carries the stop's fields.
    g.boltstop = unseenStop(-7, true);
    g.boltstop.info = partInfo("ボルトストップ", "Bolt stop", 0, 0, false);
}

void ak203FireControl(RailedRifle& g) {
    g.hammer = rifleHammer(90, -46);

    TriggerSpec& t = g.trigger;
    t.at = {205, 6, std::nullopt};
    // 19 ahead of the trigger's place and 48 above it.
    t.marker = {186, -42};
    t.group = rifleTriggerGroup();
    t.info = partInfo("トリガー", "Trigger", 0, 0, false, -30, -20);

    // Safe straight up, full 12 down and single 18 down; the lever starts on full.
    SelectorSpec& s = g.selector;
    s.anchor = {0.88, 0.6};
    s.at = {217, -65, std::nullopt};
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.9;
    s.selector.positions = {selectorStop(0, true, 0, std::nullopt, {true, true}),
                            selectorStop(-12, false, 999, "full", {true, true}),
                            selectorStop(-18, false, 1, "single", {true, true}, true)};
    s.startNo = 2;
    s.info = partInfo("セレクター", "Selector", -20, 0, true, -50, 0);

    g.magazinecatch = turningMagazineCatch(118, -10);
}

}  // namespace layouts
