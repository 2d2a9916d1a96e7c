// The template's lockwork: the hammer, the trigger group turning about its marker, the bolt stop
// stand-in (the bolt is never held open) and the three-position lever that starts on full.
#include "layouts/families/roller_delayed.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"

namespace layouts {

namespace {

host::SelectorPosition position(double degree, bool safe, int fireNum,
                                std::optional<std::string> mode, bool moveBoth) {
    host::SelectorPosition p;
    p.degree = degree;
    p.is_safety = safe;
    p.fire_num = fireNum;
    p.mode = std::move(mode);
    p.move_both = moveBoth;
    p.is_x_reverse = p.is_y_reverse = false;
    return p;
}

}  // namespace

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
    s.selector.positions = {position(0, true, 0, std::nullopt, false),
                            position(75, false, 1, "single", true),
                            position(130, false, 999, "full", false)};
    s.startNo = 3;
    s.info = partInfo("セレクター", "Selector", 25, 20, false, 5, -8);
}

}  // namespace layouts
