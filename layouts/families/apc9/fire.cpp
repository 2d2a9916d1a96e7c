// The template's fire control: the hammer, the turning trigger group, the three-position lever
// and the push magazine catch that turns as it releases.
#include "layouts/families/apc9/apc9.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

void apc9FireControl(Apc9Gun& g) {
    g.hammer = rifleHammer(11, -32);
    g.hammer.anchor = engine::Point{0.54, 0.86};

    // The group turns about a marker 4 ahead of and 62 above the trigger's point.
    g.trigger.at = {-39, 23, std::nullopt};
    g.trigger.marker = {-43, -39};
    g.trigger.group = rifleTriggerGroup();
    g.trigger.group.fire_degree = -6;
    g.trigger.group.end_degree = -10;
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 0, false, -20, -20);

    g.selector.anchor = {0.27, 0.58};
    g.selector.at = {2, -48, std::nullopt};
    g.selector.selector.lock_degree = 0;
    g.selector.selector.move_speed = 0.5;
    g.selector.selector.positions = safeSingleFullPositions(0, 42, 160);
    g.selector.startNo = 3;
    g.selector.info = partInfo("セレクター", "Selector", 25, 20, false);

    // Pressed, the catch turns to its release angle and drops the magazine.
    g.magazinecatch = partAt("magazinecatch", -118, -7);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "push";
    g.magazinecatch.anchor = engine::Point{0.5, 0.5};
    g.magazinecatch.mech = host::MagazineCatch{0, 10, 16};
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 6);
}

}  // namespace layouts
