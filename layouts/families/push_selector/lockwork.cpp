// The template's lockwork: the hammer, the trigger group turning about its marker ahead of and
// above the trigger, the bolt stop stand-in (the bolt is never held open) and the turning
// magazine catch.
#include "layouts/families/aug/aug.hpp"
#include "layouts/families/push_selector/push_selector.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"

namespace layouts {

void pushSelectorLockwork(PushSelectorRifle& g) {
    g.hammer = rifleHammer(90, -60);

    TriggerSpec& t = g.trigger;
    t.at = {175, 9, std::nullopt};
    // 19 ahead of the trigger's place and 48 above it.
    t.marker = {156, -39};
    t.group = rifleTriggerGroup();
    t.info = partInfo("トリガー", "Trigger", 0, 0, false, -20, -10);

    g.boltstop = invisibleBoltStop({138, -37, std::nullopt},
                                   partInfo("ボルトストップ", "Bolt stop", 0, 0, false));
    g.magazinecatch = turningMagazineCatch(102, -18);
}

}  // namespace layouts
