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
constexpr const char* kStatus = "isGripSafetyPressed";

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

void GripSafetyAction::start() {
    fingerOnTrigger_ = false;
    squeezeMs_ = 0;
    if (host_.parts.has("gripsafety")) host_.setGunStatus(kStatus, false);
}

bool GripSafetyAction::free() const {
    const GripSafety* g = record();
    if (!g) return true;
    // Pressed past its locking angle, towards its end angle.
    double dir = g->end_degree >= g->start_degree ? 1 : -1;
    return (part()->rotation - g->lock_degree) * dir >= 0;
}

void GripSafetyAction::setPressed(bool pressed) {
    if (host_.gunStatus.get(kStatus).isTrue() != pressed) host_.setGunStatus(kStatus, pressed);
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
    if (e.phase == P::Began) {
        fingerOnTrigger_ = true;
        press();
    } else if (e.phase == P::Ended || e.phase == P::Cancelled) {
        fingerOnTrigger_ = false;
    }
    return !free();
}

void GripSafetyAction::squeeze(const engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Began || !present()) return;
    press();
    squeezeMs_ = kGripSqueezeMs;
}

bool GripSafetyAction::triggerOffRest() const {
    const TriggerGroup* t = recordOf<TriggerGroup>(host_.triggerGroup.get());
    if (!t) return false;
    const engine::DisplayObject& group = *host_.triggerGroup;
    if (auto slide = TriggerSlide::of(findRecord(&group), *t)) return group.x != slide->start;
    return group.rotation != t->start_degree;
}

void GripSafetyAction::update(double dtMs) {
    const GripSafety* g = record();
    if (!g) return;
    if (squeezeMs_ > 0) squeezeMs_ -= dtMs;
    // The hand stays on the grip while the trigger is off its rest (a tapped trigger runs its
    // whole pull after the finger has left).
    bool held = fingerOnTrigger_ || squeezeMs_ > 0 || triggerOffRest();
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
