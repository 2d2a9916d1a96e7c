// The template's lockwork: the hammer, the trigger group turning about its marker, the bolt stop
// stand-in (the bolt is never held open) and the three-position lever that starts on full.
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

void rollerDelayedTrigger(RollerDelayedRifle& g) {
    g.hammer = partAt("hammer", 168, -23);
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.33, 0.82};
    g.hammer.mech = host::Hammer{0, 10, 63, 65, 13, false};
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    TriggerSpec& t = g.trigger;
    t.at = {141, 34, std::nullopt};
    // One to the front of the trigger's place and 44 above it.
    t.marker = {140, -10};
    t.markerColor = {0, 1, 0, 0.01f};
    t.group = shortPullTriggerGroup();
    t.info = partInfo("トリガー", "Trigger", -10, 20, false, 1, 6);
    // A larger area 10 behind and 20 below the trigger takes the finger for it too.
    TouchAreaSpec area;
    area.name = "trigger_touch";
    area.action = "trigger";
    area.width = 150;
    area.height = 100;
    area.color = {1, 0, 0, 0.01f};
    area.at = {10, 20, std::nullopt};
    t.touchArea = area;

    // No hold-open: an invisible stand-in that still carries the stop's fields.
    g.boltstop = unseenStop(-7, true);
    g.boltstop.info = partInfo("ボルトストップ", "Boltstop", -10, 0, false);

    SelectorSpec& s = g.selector;
    s.anchor = {0.34, 0.8};
    s.at = {154, -12, std::nullopt};
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.4;
    // The lever turns with the drag every way, so single, left either way, needs no split flags.
    host::SelectorPosition single = selectorStop(75, false, 1, "single", {});
    single.move_both = true;
    s.selector.positions = {selectorStop(0, true, 0, std::nullopt, {}), single,
                            selectorStop(130, false, 999, "full", {})};
    s.startNo = 3;
    s.info = partInfo("セレクター", "Selector", 25, 20, false, 5, -8);
}

}  // namespace layouts
