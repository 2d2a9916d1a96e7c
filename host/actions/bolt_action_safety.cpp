// The bolt actions' safeties: a safety that stays put while the bolt is open, and the grip
// safety that frees the trigger only while the hand holding the gun presses it.
#include <algorithm>

#include "host/actions/bolt_action_family.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// The grip safety springs back this many degrees a frame once the hand lets go, and a touch
// on the grip squeezes it this long.
constexpr double kGripSafetyStep = 2.5;
constexpr double kGripSqueezeMs = 300;

}  // namespace

std::optional<bool> BoltActionMechanism::touchSelector(const engine::TouchEvent& e) {
    const Selector* sel = recordOf<Selector>(host_.parts.get("selector"));
    // denyBoltReady: the safety does not move while the bolt is open.
    if (sel && sel->denyBoltReady && !boltClosed()) {
        if (e.phase == engine::TouchPhase::Began) host_.notice(Notice::SafetyBoltOpen);
        return true;
    }
    return std::nullopt;
}

bool BoltActionMechanism::gripSafetyFree() const {
    auto* grip = host_.parts.get("gripsafety");
    const GripSafety* g = recordOf<GripSafety>(grip);
    if (!g) return true;
    // Pressed past its locking angle, towards its end angle.
    double dir = g->end_degree >= g->start_degree ? 1 : -1;
    return (grip->rotation - g->lock_degree) * dir >= 0;
}

void BoltActionMechanism::pressGripSafety() {
    auto* grip = host_.parts.get("gripsafety");
    const GripSafety* g = recordOf<GripSafety>(grip);
    if (!g) return;
    grip->rotation = g->end_degree;
    if (!host_.gunStatus.get("isGripSafetyPressed").isTrue())
        host_.setGunStatus("isGripSafetyPressed", true);
}

std::optional<bool> BoltActionMechanism::touchTrigger(const engine::TouchEvent& e) {
    if (!recordOf<GripSafety>(host_.parts.get("gripsafety"))) return std::nullopt;
    // The hand that pulls the trigger closes on the grip: the grip safety is pressed before
    // the trigger moves, and stays pressed while the finger is on the trigger.
    using P = engine::TouchPhase;
    if (e.phase == P::Began) {
        fingerOnTrigger_ = true;
        pressGripSafety();
    } else if (e.phase == P::Ended || e.phase == P::Cancelled) {
        fingerOnTrigger_ = false;
    }
    // A released grip safety blocks the trigger: it takes the touch and does not move.
    if (!gripSafetyFree()) return true;
    return std::nullopt;
}

std::optional<bool> BoltActionMechanism::touchGrip(const engine::TouchEvent& e) {
    // A touch on the grip squeezes it for a moment; the grip still shows its hint, and a
    // trigger drawn inside its outline still gets the touch.
    if (e.phase == engine::TouchPhase::Began &&
        recordOf<GripSafety>(host_.parts.get("gripsafety"))) {
        pressGripSafety();
        gripSqueezeMs_ = kGripSqueezeMs;
    }
    return std::nullopt;
}

void BoltActionMechanism::updateGripSafety(double dtMs) {
    auto* grip = host_.parts.get("gripsafety");
    const GripSafety* g = recordOf<GripSafety>(grip);
    if (!g) return;
    if (gripSqueezeMs_ > 0) gripSqueezeMs_ -= dtMs;
    // The hand stays on the grip while the trigger is off its rest (a tapped trigger runs its
    // whole pull after the finger has left).
    const TriggerGroup* t = recordOf<TriggerGroup>(host_.triggerGroup.get());
    bool triggerOff = t && host_.triggerGroup->rotation != t->start_degree;
    bool held = fingerOnTrigger_ || gripSqueezeMs_ > 0 || triggerOff;
    if (held) {
        pressGripSafety();
        return;
    }
    double step = kGripSafetyStep * dtMs / (1000.0 / 60);
    double target = g->start_degree;
    grip->rotation = grip->rotation < target ? std::min(target, grip->rotation + step)
                                             : std::max(target, grip->rotation - step);
    if (host_.gunStatus.get("isGripSafetyPressed").isTrue())
        host_.setGunStatus("isGripSafetyPressed", false);
}

}  // namespace host
