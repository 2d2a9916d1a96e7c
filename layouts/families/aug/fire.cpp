// The aug rifles' fire control: the hammer, the sliding trigger, the image-less selector that
// starts at full fire, the push crossbolt safety beside it and the push-up magazine catch
// behind the magazine.
#include "host/parts.hpp"
#include "layouts/families/aug/aug.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

Branch slideTriggerBranch(TriggerSpec spec, SlideStops stops) {
    Branch build = triggerBranch(std::move(spec));
    return [build, stops](Build& b, host::Request& r) {
        build(b, r);
        engine::Group& group = *b.host.triggerGroup;
        auto* tg = host::record(group).as<host::TriggerGroup>();
        if (!tg) return;
        tg->start_x = group.x;
        tg->lock_x = group.x + stops.lock;
        tg->ready_x = group.x + stops.ready;
        tg->fire_x = group.x + stops.fire;
        tg->fire2_x = group.x + stops.fire2;
        tg->end_x = group.x + stops.end;
    };
}

TriggerSpec slideTrigger(At at, host::PartInfo info) {
    TriggerSpec t;
    t.at = at;
    // The group turns (when asked to) about the trigger's own centre.
    t.marker = {at.dx, at.dy};
    t.type = "slide";
    host::TriggerGroup& tg = t.group;
    tg.action = "single";
    tg.is_action_only = false;
    tg.fire_step = true;
    tg.hammer_unlink_is_safety = true;
    tg.hammer_unlink_is_holdopen = false;
    tg.hammer_unlink_is_cockoff = false;
    tg.is_need_magazine = false;
    t.info = std::move(info);
    return t;
}

PartSpec pushUpCatch(At at, double travel, host::PartInfo info) {
    PartSpec c;
    c.category = "magazinecatch";
    c.at = at;
    c.id = "magazinecatch";
    c.type = "up";
    c.touch = "magazinecatch";
    c.info = std::move(info);
    // Pressed, the catch rises straight up by its travel.
    c.placed = [travel](Build&, engine::DisplayObject& part) {
        host::SlidingCatch s;
        s.start_x = s.release_x = s.end_x = part.x;
        s.start_y = part.y;
        s.end_y = part.y - travel;
        host::record(part).mech = s;
    };
    return c;
}

void augFireControl(AugGun& g) {
    g.hammer = lowerReceiverHammer();

    g.trigger = slideTrigger({-5, 15, std::nullopt}, partInfo("トリガー", "Trigger", 20, 40, true));

    // No lever to see: safe, single and full, started at full; the crossbolt is the safety.
    SelectorSpec& sel = g.selector;
    sel.at = {50, -20, std::nullopt};
    sel.noImageSize = engine::Point{1, 1};
    // It lies under the crossbolt, which takes every touch there: the trigger's two stages
    // choose single or full, the crossbolt safe.
    sel.touch = false;
    sel.selector.lock_degree = 0;
    sel.selector.move_speed = 0.5;
    sel.selector.positions = safeSingleFullSplitMiddle(-90, 0, 90);
    sel.startNo = 3;
    sel.info = partInfo("セレクター", "Selector", 25, 20, false);

    // The crossbolt: each press goes to the other position; pressed in to safe it shows smaller.
    PartSpec& safety = g.safety = partAt("safety", 50, -20);
    safety.id = "safety";
    safety.type = "push";
    safety.touch = "safety";
    safety.mech = host::PushSafety{{{false, 2, 1, 1}, {true, 1, 0.9, 0.9}}};
    safety.info = partInfo("セイフティ", "Safety", 0, 0, false);

    g.magazinecatch = pushUpCatch({325, 50, std::nullopt}, 5,
                                  partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false));
}

}  // namespace layouts
