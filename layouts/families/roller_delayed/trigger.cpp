// The template's lockwork: the hammer, the trigger group turning about its marker, the bolt stop
// stand-in (the bolt is never held open) and the three-position lever that starts on full.
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/short_pull_lockwork.hpp"

namespace layouts {

void rollerDelayedTrigger(RollerDelayedRifle& g) {
    // The lever turns with the drag every way, so single, left either way, needs no split flags.
    host::SelectorPosition single = selectorStop(75, false, 1, "single", {});
    single.move_both = true;
    shortPullLockwork(g, {.hammer = {168, -23},
                          .hammerPivot = {0.33, 0.82},
                          .hammerFullDegree = 63,
                          .hammerEndDegree = 65,
                          .trigger = {141, 34, std::nullopt},
                          // One to the front of the trigger's place and 44 above it.
                          .triggerMarker = {140, -10},
                          .triggerHint = {1, 6},
                          .selectorPivot = {0.34, 0.8},
                          .selector = {154, -12, std::nullopt},
                          .selectorSpeed = 0.4,
                          .selectorStops = {selectorStop(0, true, 0, std::nullopt, {}), single,
                                            selectorStop(130, false, 999, "full", {})},
                          .selectorHint = {5, -8}});

    // A larger area 10 behind and 20 below the trigger takes the finger for it too.
    TouchAreaSpec area;
    area.name = "trigger_touch";
    area.action = "trigger";
    area.width = 150;
    area.height = 100;
    area.color = {1, 0, 0, 0.01f};
    area.at = {10, 20, std::nullopt};
    g.trigger.touchArea = area;

    // No hold-open: an invisible stand-in that still carries the stop's fields.
    g.boltstop = unseenStop(-7, true);
    g.boltstop.info = partInfo("ボルトストップ", "Boltstop", -10, 0, false);
}

}  // namespace layouts
