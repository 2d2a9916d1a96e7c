// The template's fire control: the hammer, the trigger group turning about its marker above and
// ahead of the trigger, and the lever that turns a quarter turn from safe to single and starts
// on single: the template fires single shots only.
#include "layouts/families/g28/g28.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

void g28FireControl(G28Rifle& g) {
    g.hammer = lowerReceiverHammer();

    // Broken at -6 of its -10, reset at -2; it works with no magazine in.
    TriggerSpec& t = g.trigger;
    t.at = {152, 22, std::nullopt};
    // 14 behind the trigger's place and 37 above it.
    t.marker = {152 + 14, 22 - 37};
    t.markerColor = {0, 1, 0, 0.01f};
    t.group = shortPullTriggerGroup();
    t.info = partInfo("トリガー", "Trigger", 0, 0, false);

    // Safe at -90 and single at 0, about the lever's middle; on safe the lever asks the hammer
    // for no angle at all.
    SelectorSpec& s = g.selector;
    s.anchor = {0.5, 0.48};
    s.at = {207, -20, std::nullopt};
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.5;
    host::SelectorPosition safe = selectorStop(-90, true, 0, std::nullopt, {true, false});
    safe.need_cock_degree = 0;
    safe.is_need_cock_degree_reverse = false;
    s.selector.positions = {safe, selectorStop(0, false, 1, "single", {true, true})};
    s.startNo = 2;
    s.info = partInfo("セレクター", "Selector", 25, 20, false);
}

}  // namespace layouts
