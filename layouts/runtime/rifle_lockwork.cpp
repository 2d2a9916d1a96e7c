/*
 * Supplies ready-made hammers, trigger angles and a magazine catch for rifle frames. Each call
 * returns a fresh value, so a family can adjust its copy without touching another's.
 */
#include "layouts/runtime/rifle_lockwork.hpp"

namespace layouts {

PartSpec rifleHammer(double dx, double dy) {
    PartSpec h = partAt("hammer", dx, dy);
    h.id = "hammer";
    h.anchor = engine::Point{0.7, 0.86};
    // The values are positional and follow the member order of host::Hammer: rest 0, half-cock 10,
    // full cock 105, end 107, fall speed 13, no rebound.
    h.mech = host::Hammer{0, 10, 105, 107, 13, false};
    h.takesRotation = true;
    h.info = partInfo("ハンマー", "Hammer", 0, 0, false);
    return h;
}

host::TriggerGroup rifleTriggerGroup() {
    host::TriggerGroup tg;
    tg.action = "single";
    tg.hammer_unlink_is_safety = true;
    // Pulling turns the trigger to negative angles, so the values must fall in this order: 0, -1,
    // -2, -18, -20.
    tg.start_degree = 0;
    tg.lock_degree = -1;
    tg.ready_degree = -2;
    tg.fire_degree = -18;
    tg.end_degree = -20;
    return tg;
}

PartSpec lowerReceiverHammer() {
    PartSpec h = partAt("hammer", 156, -16);
    h.id = "hammer";
    h.anchor = engine::Point{0.33, 0.85};
    h.mech = host::Hammer{0, 10, 55, 57, 13, false};
    h.takesRotation = true;
    h.info = partInfo("ハンマー", "Hammer", 50, -80, false);
    return h;
}

// Unlike rifleTriggerGroup, this leaves hammer_unlink_is_safety at its default; firing comes 4
// degrees past the reset, not 16.
host::TriggerGroup shortPullTriggerGroup() {
    host::TriggerGroup tg;
    tg.action = "single";
    tg.start_degree = 0;
    tg.ready_degree = -2;
    tg.lock_degree = -1;
    tg.fire_degree = -6;
    tg.end_degree = -10;
    return tg;
}

PartSpec turningMagazineCatch(double dx, double dy) {
    PartSpec c = partAt("magazinecatch", dx, dy);
    c.id = "magazinecatch";
    c.type = "rotate";
    c.anchor = engine::Point{0.78, 0.23};
    c.mech = host::MagazineCatch{0, 10, 16};
    c.touch = "magazinecatch";
    c.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 30);
    return c;
}

}  // namespace layouts
