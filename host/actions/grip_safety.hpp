// The grip safety (`gripsafety`, record GripSafety): a piece at the back of the grip that frees
// the trigger only while the hand holding the gun presses it in. The hand that pulls the trigger
// closes on the grip, so a touch on the trigger presses the grip safety first and it stays
// pressed while the finger is on the trigger or the trigger is off its rest; a touch on the grip
// (or on the grip safety itself) squeezes it for a moment. Let go, it springs back. The gun
// status `isGripSafetyPressed` says whether it is pressed. Shared by every family that has one
// (fnballista's, deltaelite's).
#pragma once

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"

namespace host {

class Host;
struct GripSafety;

class GripSafetyAction {
  public:
    explicit GripSafetyAction(Host& host) : host_(host) {}
    // On a gun with a grip safety: it starts released.
    void start();
    bool present() const;
    // Whether the trigger is free: no grip safety, or one pressed past its locking angle.
    bool free() const;
    // Turns it fully in, as the closing hand does.
    void press();
    // The finger's touch on the trigger: the hand closes on the grip as the finger lands and
    // stays closed while it is there. True where the grip safety still blocks the trigger, which
    // then takes the touch and does not move.
    bool blocksTrigger(const engine::TouchEvent& e);
    // A touch on the grip squeezes the grip safety for a moment.
    void squeeze(const engine::TouchEvent& e);
    // One frame: held by the hand, or springing back towards its rest.
    void update(double dtMs);

  private:
    engine::DisplayObject* part() const;
    const GripSafety* record() const;
    void setPressed(bool pressed);
    // The trigger stands off its rest: turned, or slid back.
    bool triggerOffRest() const;
    Host& host_;
    bool fingerOnTrigger_ = false;
    double squeezeMs_ = 0;
};

}  // namespace host
