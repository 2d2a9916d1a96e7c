#include <algorithm>

#include "host/actions/drag_lengths.hpp"
#include "host/actions/hammer.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/host.hpp"

namespace host {

HammerAction::HammerAction(Host& host) : host_(host) {
    LockworkHooks hooks = gunStatusHooks(host);
    hooks.turned = [&host](double angle) {
        if (auto* hammer = host.parts.get("hammer")) hammer->rotation = angle;
    };
    hooks.eased = [&host] {
        if (auto* hammer = host.parts.get("hammer"))
            if (const Hammer* h = recordOf<Hammer>(hammer)) hammer->rotation = h->start_degree;
    };
    lockwork_ = Lockwork(std::move(hooks));
}

namespace {

// The hammer's angles, its travel cut short at `safety_degree` where the safe limits it
// (`is_safety_limit`) and the lever is on safe: it can be laid back that far, never cocked.
// Under the thumb a double-action-only hammer (or striker) has no notch to catch it: it draws
// back no further than `half_degree` and goes home when let go.
HammerAngles anglesOf(const Hammer& rec, bool onSafe, bool actionOnly = false) {
    HammerAngles h = HammerAngles::of(rec);
    if (onSafe && rec.is_safety_limit.value_or(false) && rec.safety_degree)
        h.end = std::clamp(*rec.safety_degree, h.start, h.end);
    if (actionOnly) {
        h.end = std::clamp(rec.half_degree, h.start, h.end);
        h.halfCock = false;
        h.byHand = false;
    }
    return h;
}

}  // namespace

std::optional<bool> HammerAction::touch(const engine::TouchEvent& e) {
    engine::DisplayObject* hammer = host_.parts.get("hammer");
    const Hammer* rec = recordOf<Hammer>(hammer);
    const TriggerGroup* t = recordOf<TriggerGroup>(host_.triggerGroup.get());
    // The striker of a "glock" trigger is the slide's alone: a touch shows its hint.
    if (!rec || (t && t->action == "glock")) return std::nullopt;
    if (e.phase == engine::TouchPhase::Began) {
        // A hammer the thumb takes from cocked may be lowered; one it lifts on safe stops where
        // the safe limits it.
        const bool cocked = host_.gunStatus.get("hammer").text() == "cocked";
        limited_ = !cocked && host_.actions.mechanism.safeHoldsLockwork();
    }
    const HammerAngles h = anglesOf(*rec, limited_, t && t->is_action_only);
    if (e.phase == engine::TouchPhase::Began) {
        lockwork_.settle(h, host_.gunStatus.get("hammer").text(), hammer->rotation);
        // The frame lever on safe holds the hammer as it stands.
        bool held = t && t->hammer_unlink_is_safety_unable.value_or(false) &&
                    host_.actions.mechanism.safeHoldsLockwork();
        if (held) {
            host_.notice(Notice::Safe);
            return true;
        }
        lockwork_.take(h, Lockwork::By::Thumb);
        return true;
    }
    if (!lockwork_.handOn()) return true;
    lockwork_.drag(h, (e.x - e.xStart) * (h.full - h.start) / kCockDrag);
    if (e.phase != engine::TouchPhase::Moved) {
        lockwork_.letGo(h);
        // Laid back past full cock, it comes forward onto the sear: it rests where the slide
        // leaves a hammer it cocks.
        if (lockwork_.cocked()) hammer->rotation = h.full;
    }
    return true;
}

void HammerAction::pull(const TriggerGroup& t, double pull) {
    engine::DisplayObject* hammer = host_.parts.get("hammer");
    const Hammer* rec = recordOf<Hammer>(hammer);
    if (!rec) return;
    const HammerAngles h = anglesOf(*rec, host_.actions.mechanism.safeHoldsLockwork());
    lockwork_.settle(h, host_.gunStatus.get("hammer").text(), hammer->rotation);
    if (lockwork_.cocked() || lockwork_.handOn()) return;
    const TriggerTravel travel(t);
    Lockwork::Pull p = travel.stops(t, pull, false, true);
    p.mayDrop = false;  // the shared trigger drops it, and fires
    lockwork_.pull(h, p);
    // Raised to full cock by the firing stop, it is the shared trigger's to drop.
    const bool raisedToFull = lockwork_.angle() >= h.full - 1e-9;
    if (lockwork_.by() == Lockwork::By::Trigger && raisedToFull && pull >= p.fireAt - 1e-9) {
        lockwork_.settle(h, "cocked", hammer->rotation);
        host_.setGunStatus("hammer", "cocked");
    }
}

}  // namespace host
