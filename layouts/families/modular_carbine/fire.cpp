// The template's fire control: the hammer, the trigger group turning about its marker above the
// trigger, the three-position lever that starts on full, and the pushed magazine catch.
#include "layouts/families/modular_carbine/modular_carbine.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/short_pull_lockwork.hpp"

namespace layouts {

void modularCarbineFireControl(ModularCarbine& g) {
    shortPullLockwork(g, {.hammer = {180, -16},
                          .hammerPivot = {0.5, 0.84},
                          .hammerFullDegree = 55,
                          .hammerEndDegree = 57,
                          .trigger = {150, 57, std::nullopt},
                          // 15 ahead of the trigger's place and 66 above it.
                          .triggerMarker = {165, -9},
                          .triggerHint = {20, -20},
                          .selector = {211, -15, std::nullopt},
                          .selectorSpeed = 0.5,
                          .selectorStops = safeSingleFullPositions(0, 45, 80),
                          .selectorHint = {0, 0}});

    g.magazinecatch = partAt("magazinecatch", 110, -3);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "push";
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false);
}

}  // namespace layouts
