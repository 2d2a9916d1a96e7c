// The template's fire control: the hammer, the trigger group turning about its marker above the
// trigger, the three-position lever that starts on full, and the pushed magazine catch.
#include "layouts/families/modular_carbine/modular_carbine.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

void modularCarbineFireControl(ModularCarbine& g) {
    g.hammer = partAt("hammer", 180, -16);
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.5, 0.84};
    g.hammer.mech = host::Hammer{0, 10, 55, 57, 13, false};
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    TriggerSpec& t = g.trigger;
    t.at = {150, 57, std::nullopt};
    // 15 ahead of the trigger's place and 66 above it.
    t.marker = {165, -9};
    t.markerColor = {0, 1, 0, 0.01f};
    t.group = shortPullTriggerGroup();
    t.info = partInfo("トリガー", "Trigger", -10, 20, false, 20, -20);

    SelectorSpec& s = g.selector;
    s.at = {211, -15, std::nullopt};
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.5;
    s.selector.positions = safeSingleFullPositions(0, 45, 80);
    s.startNo = 3;
    s.info = partInfo("セレクター", "Selector", 25, 20, false);

    g.magazinecatch = partAt("magazinecatch", 110, -3);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "push";
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false);
}

}  // namespace layouts
