#include "host/actions/grip_safety.hpp"

#include <algorithm>

#include "host/actions/trigger_travel.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// The grip safety springs back this many degrees a frame once the hand lets go, and a touch
// on the grip squeezes it this long.
constexpr double kGripSafetyStep = 2.5;
constexpr double kGripSqueezeMs = 300;
constexpr const char* kGripSafetyStatus = "isGripSafetyPressed";

}  // namespace

engine::DisplayObject* GripSafetyAction::part() const {
    return host_.parts.get("gripsafety");
}

const GripSafety* GripSafetyAction::record() const {
    return recordOf<GripSafety>(part());
}

bool GripSafetyAction::present() const {
    return record() != nullptr;
}

bool GripSafetyAction::latches() const {
    const GripSafety* g = record();
    return g && g->hold == std::optional<std::string>("latch");
}

void GripSafetyAction::start() {
    fingerOnTrigger_ = false;
    squeezeMs_ = 0;
    latched_ = pulledWhileLatched_ = false;
    blockedTouch_.reset();
    gripTouch_.reset();
    if (host_.parts.has("gripsafety")) host_.setGunStatus(kGripSafetyStatus, false);
}

bool GripSafetyAction::free() const {
    const GripSafety* g = record();
    if (!g) return true;
    // Pressed past its locking angle, towards its end angle.
    double dir = g->end_degree >= g->start_degree ? 1 : -1;
    return (part()->rotation - g->lock_degree) * dir >= 0;
}

void GripSafetyAction::setPressed(bool pressed) {
    if (host_.gunStatus.get(kGripSafetyStatus).isTrue() != pressed)
        host_.setGunStatus(kGripSafetyStatus, pressed);
}

void GripSafetyAction::press() {
    const GripSafety* g = record();
    if (!g) return;
    part()->rotation = g->end_degree;
    setPressed(true);
}

bool GripSafetyAction::blocksTrigger(const engine::TouchEvent& e) {
    if (!present()) return false;
    using P = engine::TouchPhase;
    const bool ends = e.phase == P::Ended || e.phase == P::Cancelled;
    // A touch that landed on a blocked trigger stays blocked: latching the grip safety while it
    // lies there does not make its lifting a pull.
    if (blockedTouch_ == e.id) {
        if (ends) blockedTouch_.reset();
        return true;
    }
    if (e.phase == P::Began) {
        if (!latches()) press();
        if (!free()) {
            blockedTouch_ = e.id;
            return true;
        }
        fingerOnTrigger_ = true;
        // A pull while latched ends the latch once it is let go, also one that the trigger
        // refuses without moving (on safe).
        if (latched_) pulledWhileLatched_ = true;
    } else if (ends) {
        fingerOnTrigger_ = false;
    }
    return false;
}

void GripSafetyAction::squeeze(const engine::TouchEvent& e) {
    if (!present()) return;
    using P = engine::TouchPhase;
    if (e.phase == P::Ended || e.phase == P::Cancelled) {
        if (gripTouch_ == e.id) gripTouch_.reset();
        return;
    }
    if (e.phase != P::Began) return;
    press();
    if (!latches()) {
        squeezeMs_ = kGripSqueezeMs;
        return;
    }
    // Held while the finger stays, and latched for when it lifts: the latch is this part's.
    drawn_ = part()->weak_from_this();
    gripTouch_ = e.id;
    latched_ = true;
    pulledWhileLatched_ = false;
}

bool GripSafetyAction::triggerOffRest() const {
    const TriggerGroup* t = recordOf<TriggerGroup>(host_.triggerGroup.get());
    if (!t) return false;
    const engine::DisplayObject& group = *host_.triggerGroup;
    if (auto slide = TriggerSlide::of(findRecord(&group), *t)) return group.x != slide->start;
    return group.rotation != t->start_degree;
}

void GripSafetyAction::followTrigger() {
    if (!latched_) return;
    if (triggerOffRest())
        pulledWhileLatched_ = true;
    else if (pulledWhileLatched_ && !fingerOnTrigger_)
        latched_ = pulledWhileLatched_ = false;
}

void GripSafetyAction::update(double dtMs) {
    const GripSafety* g = record();
    if (!g) return;
    // A grip safety built anew starts out, unlatched.
    if (drawn_.lock().get() != part()) {
        latched_ = pulledWhileLatched_ = false;
        gripTouch_.reset();
        drawn_ = part()->weak_from_this();
    }
    if (squeezeMs_ > 0) squeezeMs_ -= dtMs;
    bool held;
    if (latches()) {
        followTrigger();
        held = latched_ || gripTouch_.has_value();
    } else {
        // The hand stays on the grip while the trigger is off its rest (a tapped trigger runs
        // its whole pull after the finger has left).
        held = fingerOnTrigger_ || squeezeMs_ > 0 || triggerOffRest();
    }
    if (held) {
        press();
        return;
    }
    auto* grip = part();
    double step = kGripSafetyStep * dtMs / (1000.0 / 60);
    double target = g->start_degree;
    grip->rotation = grip->rotation < target ? std::min(target, grip->rotation + step)
                                             : std::max(target, grip->rotation - step);
    setPressed(false);
}

}  // namespace host
