// The barrel change: with the release pressed and the carrying handle up, a drag along the gun
// on the handle draws the barrel group forward off its seat and out, or back in until it locks.
#include <algorithm>
#include <cmath>

#include "engine/group.hpp"
#include "host/actions/fnmag/fnmag_core.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// How far the finger moves before the touch is told to lift the handle or carry the barrel.
constexpr double kGripDecided = 4;

}  // namespace

void FnmagMechanism::placeBarrel() {
    const GroupMotion* motion = recordOf<GroupMotion>(host_.barrelGroup.get());
    // A barrel that rides the bolt is the shared mechanism's to place.
    if (motion && !motion->is_move)
        for (engine::Group* g : {host_.barrelGroup.get(), host_.barrelShadowGroup.get()})
            if (g) {
                g->x = motion->start_x - barrelOut_;
                g->y = motion->start_y;
            }
    handle_.place(-barrelOut_);
}

void FnmagMechanism::drawBarrel(double out) {
    out = std::clamp(out, 0.0, kBarrelTravel);
    const double from = barrelOut_;
    if (out == from) return;
    barrelOut_ = out;
    placeBarrel();
    host_.setGunStatus("barrelOut", barrelOut_);
    if (from <= 0) host_.setGunStatus("isBarrelIn", false);
    if (out >= kBarrelTravel) play("barrel_out");
    if (out <= 0) {
        // Home, the barrel locks and the release springs back out.
        host_.setGunStatus("isBarrelIn", true);
        release_.setPressed(false);
        keep("barrel_released", 0);
        play("barrel_in");
    }
}

bool FnmagMechanism::touchHandle(const engine::TouchEvent& e) {
    using P = engine::TouchPhase;
    const double dx = e.x - e.xStart, dy = e.y - e.yStart;
    if (e.phase == P::Began) {
        // The handle stands over the release: a finger on the button presses the button.
        engine::DisplayObject* button = host_.parts.get("barrelrelease");
        if (button && release_.present() && underFinger(*button, {e.xStart, e.yStart}))
            return false;
        grip_ = Grip::Undecided;
        grabOut_ = barrelOut_;
        handle_.touch(e);
        return true;
    }
    if (grip_ == Grip::Undecided && std::hypot(dx, dy) >= kGripDecided) {
        // Mostly along the gun: the hand carries the barrel by the handle.
        if (std::abs(dx) > std::abs(dy)) {
            auto why = barrelSeated() ? release_.holdsBarrel(handle_.isUp())
                       : release_.needsHandleUp() && !handle_.isUp()
                           ? std::optional<Notice>(Notice::HandleDown)
                           : std::nullopt;
            if (why) host_.notice(*why);
            grip_ = why ? Grip::Refused : Grip::Carry;
        } else {
            grip_ = Grip::Lift;
        }
    }
    switch (grip_) {
        case Grip::Carry:
            // Forward is towards the muzzle, to the left.
            drawBarrel(grabOut_ - dx);
            // Kept where the hand lets go, not at every step of the way.
            if (e.phase != P::Moved) keep("barrel_out", barrelOut_);
            break;
        case Grip::Lift:
        case Grip::Undecided:
            handle_.touch(e);
            handle_.place(-barrelOut_);
            break;
        case Grip::Refused:
            break;
    }
    return true;
}

}  // namespace host
