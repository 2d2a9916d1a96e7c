/*
 * Copies one gun's places and angles into the hammer, trigger and selector of a RifleFrame, next
 * to the values that all callers share.
 */
#include "layouts/runtime/short_pull_lockwork.hpp"

#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"

namespace layouts {

void shortPullLockwork(RifleFrame& g, const ShortPullLockwork& lockwork) {
    g.hammer = partAt("hammer", lockwork.hammer.x, lockwork.hammer.y);
    g.hammer.id = "hammer";
    g.hammer.anchor = lockwork.hammerPivot;
    // The values are positional: rest, half cock, full cock, end, fall, rebound. Swapping two
    // angles would still compile.
    g.hammer.mech =
        host::Hammer{0, 10, lockwork.hammerFullDegree, lockwork.hammerEndDegree, 13, false};
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    TriggerSpec& t = g.trigger;
    t.at = lockwork.trigger;
    t.marker = lockwork.triggerMarker;
    t.markerColor = {0, 1, 0, 0.01f};
    t.group = shortPullTriggerGroup();
    t.info = partInfo("トリガー", "Trigger", -10, 20, false, lockwork.triggerHint.x,
                      lockwork.triggerHint.y);

    SelectorSpec& s = g.selector;
    s.anchor = lockwork.selectorPivot;
    s.at = lockwork.selector;
    s.selector.lock_degree = 0;
    s.selector.move_speed = lockwork.selectorSpeed;
    s.selector.positions = lockwork.selectorStops;
    // Counted from 1, so with stops listed as safe, single, full a new gun starts on full.
    s.startNo = 3;
    s.info = partInfo("セレクター", "Selector", 25, 20, false, lockwork.selectorHint.x,
                      lockwork.selectorHint.y);
}

}  // namespace layouts
