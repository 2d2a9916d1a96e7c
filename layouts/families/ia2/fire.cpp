// The template's fire control: the hammer, the trigger group turning about its marker above
// the trigger, the three-position lever that starts on full, and the turning magazine catch.
#include "layouts/families/ia2/ia2.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

void ia2FireControl(Ia2Rifle& g) {
    g.hammer = partAt("hammer", 154, -33);
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.6, 0.87};
    g.hammer.mech = host::Hammer{0, 10, 55, 57, 13, false};
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    // Broken at -6 of its -10, reset at -2; it works with no magazine in.
    TriggerSpec& t = g.trigger;
    t.at = {39, -9, std::nullopt};
    // 16 ahead of the trigger's place and 36 above it.
    t.marker = {55, -45};
    t.markerColor = {0, 1, 0, 0.01f};
    t.group = shortPullTriggerGroup();
    t.info = partInfo("トリガー", "Trigger", 0, 0, false, 20, 10);

    // Safe at 0, single at 50, full at 183.
    SelectorSpec& s = g.selector;
    s.anchor = {0.27, 0.63};
    s.at = {92, -47, std::nullopt};
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.5;
    s.selector.positions = safeSingleFullPositions(0, 50, 183);
    s.startNo = 3;
    s.info = partInfo("セレクター", "Selector", 25, 20, false, 20, -20);

    // Turned to 5 it lets the magazine go; it stops at 6.
    g.magazinecatch = turningMagazineCatch(-9, -30);
    g.magazinecatch.anchor = engine::Point{0.54, 0.1};
    g.magazinecatch.mech = host::MagazineCatch{0, 5, 6};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 15, 23);
}

}  // namespace layouts
