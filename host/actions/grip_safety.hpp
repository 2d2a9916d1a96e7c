// The grip safety (`gripsafety`, record GripSafety): a piece at the back of the grip that frees
// the trigger only while it is pressed in past its locking angle. Let go, it springs back. What
// holds it in is the record's `hold`:
// - the hand (fnballista's, deltaelite's): the hand that pulls the trigger closes on the grip, so
//   a touch on the trigger presses the grip safety first and it stays pressed while the finger
//   is on the trigger or the trigger is off its rest; a touch on the grip (or on the grip safety
//   itself) squeezes it for a moment;
// - a latch (cbjms's, bm12's): a finger on it presses it in and holds it while it stays; one
//   finger cannot hold it and pull at once, so lifted it stays latched in until the trigger,
//   pulled, has been let go again; a pull without it moves nothing and says why.
// The gun status `isGripSafetyPressed` says whether it is pressed. Shared by every family that
// has one.
#pragma once

#include <memory>
#include <optional>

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
    // stays closed while it is there (a latched grip safety is not pressed by it). True where
    // the grip safety blocks the trigger as the finger lands: the trigger then takes that touch
    // to its end and does not move.
    bool blocksTrigger(const engine::TouchEvent& e);
    // A touch on the grip squeezes the grip safety for a moment; on a latched one it latches it.
    void squeeze(const engine::TouchEvent& e);
    // Whether it is latched in (a latched grip safety only).
    bool latched() const { return latched_; }
    // One frame: held by the hand, or springing back towards its rest.
    void update(double dtMs);

  private:
    engine::DisplayObject* part() const;
    const GripSafety* record() const;
    void setPressed(bool pressed);
    // Held in by a tap rather than by the hand on the trigger.
    bool latches() const;
    // The trigger stands off its rest: turned, or slid back.
    bool triggerOffRest() const;
    // A latched grip safety: the trigger pulled while it was latched, and let go again.
    void followTrigger();
    Host& host_;
    bool fingerOnTrigger_ = false;
    double squeezeMs_ = 0;
    bool latched_ = false, pulledWhileLatched_ = false;
    // The touch on the trigger that landed while the grip safety blocked it, until it ends.
    std::optional<int> blockedTouch_;
    // The touch holding a latched grip safety in, until it lifts.
    std::optional<int> gripTouch_;
    // The grip safety last worked: one built anew starts out.
    std::weak_ptr<engine::DisplayObject> drawn_;
};

}  // namespace host
