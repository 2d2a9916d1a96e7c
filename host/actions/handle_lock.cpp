// The charging handle that locks the bolt back: on a bolt with `cock_up`, the handle drawn to
// the end of its stroke lifts into a notch there, and the notch holds the bolt open until the
// handle is pressed down out of it. A handle drawn by its frames shows the lift through them.
#include <algorithm>
#include <cmath>

#include "engine/sprite.hpp"
#include "host/actions/gun_mechanism.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// How far up the screen the finger lifts the handle from the end of its stroke into the notch.
constexpr double kLiftDrag = 10;

}  // namespace

void GunMechanism::liftHandle(const engine::TouchEvent& e) {
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    if (!t || !t->cock_up) return;
    // Only at the end of the stroke does the handle meet its notch.
    if (travel_ < t->end_x - t->start_x - 1e-9) {
        liftFromY_.reset();
        handleLift_ = 0;
        showHandleLift(0);
        return;
    }
    if (!liftFromY_) liftFromY_ = e.y;
    handleLift_ = std::clamp((*liftFromY_ - e.y) / kLiftDrag, 0.0, 1.0);
    showHandleLift(handleLift_);
}

bool GunMechanism::lockHandle() {
    const bool lifted = handleLift_ >= 1;
    liftFromY_.reset();
    if (!lifted) {
        handleLift_ = 0;
        showHandleLift(0);
        return false;
    }
    // Let go in the notch: the bolt stays where the hand drew it.
    motion_ = BoltMotion::Still;
    setHandleLocked(true);
    play("gun_click2");
    return true;
}

void GunMechanism::releaseHandle() {
    // Pressed down out of the notch, the handle lets the bolt run home; this touch draws
    // nothing more.
    grabbed_ = false;
    setHandleLocked(false);
    handleLift_ = 0;
    showHandleLift(0);
    // A swing handle drops out of its notch and swings home on its own.
    host_.actions.handleSwing.dropFromNotch();
    motion_ = BoltMotion::Returning;
    play("slide_push1");
}

void GunMechanism::setHandleLocked(bool locked) {
    handleLocked_ = locked;
    if (host_.gunStatus.get("isHandleLocked").isTrue() != locked ||
        !host_.gunStatus.has("isHandleLocked"))
        host_.setGunStatus("isHandleLocked", locked);
}

void GunMechanism::showHandleLift(double share) {
    engine::DisplayObject* handle = host_.parts.get("cockhandle");
    auto* sprite = dynamic_cast<engine::Sprite*>(handle);
    const PartRecord* rec = findRecord(handle);
    // A swinging handle's frames are its swing's, run on through its lift where it has them.
    if (rec && rec->type == std::optional<std::string>("swing")) {
        // Share 0 leaves the frame to the swing itself (the stroke's, or the way home).
        if (share > 0) host_.actions.handleSwing.lift(share);
        return;
    }
    if (!sprite || sprite->length() < 2 || !rec) return;
    const ChargingHandle* h = rec->as<ChargingHandle>();
    const int rest = std::clamp(h && h->sprite_no ? *h->sprite_no : 1, 1, sprite->length());
    const int frame = rest + int(std::lround((sprite->length() - rest) * share));
    if (sprite->isPlaying()) sprite->pause();
    if (sprite->frame() != frame) sprite->setFrame(frame);
}

}  // namespace host
