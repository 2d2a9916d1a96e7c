/*
 * Toggles the firing-pin lock on a tap, draws the button at the scale its state calls for, and
 * answers whether a fallen hammer found the pin held. The state lives in the gun status alone, so
 * show() can draw a rebuilt button from it. struck() asks locked(), which joins the button's state
 * with the selector's own lock.
 */
#include "host/actions/firing_pin_lock.hpp"

#include "host/host.hpp"

namespace host {

namespace {

constexpr const char* kPinLockStatus = "isFiringPinLocked";

}  // namespace

engine::DisplayObject* FiringPinLockAction::lockPart() const {
    engine::DisplayObject* lock = host_.parts.get("firelock");
    return recordOf<PushToggle>(lock) ? lock : nullptr;
}

void FiringPinLockAction::start() {
    engine::DisplayObject* lock = lockPart();
    if (!lock) return;
    if (!host_.gunStatus.has(kPinLockStatus)) host_.setGunStatus(kPinLockStatus, false);
    show(*lock);
}

bool FiringPinLockAction::pushedIn() const {
    // A status left true holds nothing on a gun without the lock part.
    return lockPart() && host_.gunStatus.get(kPinLockStatus).isTrue();
}

bool FiringPinLockAction::locked() const {
    return pushedIn() || host_.actions.selector.locksFiringPinOnly();
}

void FiringPinLockAction::show(engine::DisplayObject& lock) const {
    const PushToggle* push = recordOf<PushToggle>(&lock);
    if (!push) return;
    double scale = host_.gunStatus.get(kPinLockStatus).isTrue() ? push->minScale : push->maxScale;
    lock.xScale = lock.yScale = scale;
}

bool FiringPinLockAction::touch(const engine::TouchEvent& e, engine::DisplayObject* part) {
    // Later phases of the touch are taken too but change nothing, so one press toggles once.
    if (e.phase != engine::TouchPhase::Began || !recordOf<PushToggle>(part)) return true;
    host_.setGunStatus(kPinLockStatus, !host_.gunStatus.get(kPinLockStatus).isTrue());
    show(*part);
    host_.sound.play("gun_click2");
    return true;
}

bool FiringPinLockAction::struck() {
    if (!locked()) return false;
    host_.sound.play("hammer_attack");
    // A lever on safe was named by the trigger's touch already ("safe").
    if (pushedIn()) host_.notice(Notice::FiringPinLocked);
    return true;
}

}  // namespace host
