// The firing-pin lock on a hammer pistol's slide (`firingpinlock`, a "push" button): a tap
// pushes it in, the next lets it out. Pushed in it holds the firing pin, so a falling hammer
// strikes a pin that cannot move and nothing fires. Its state is the gun status
// `isFiringPinLocked`; the button is drawn at its record's minScale while in. A safety lever
// that locks only the firing pin (`is_lock_firingpin_only`) holds the pin the same way while it
// stands on safe.
#pragma once

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"

namespace host {

class Host;

class FiringPinLockAction {
  public:
    explicit FiringPinLockAction(Host& host) : host_(host) {}
    // On a gun with the lock: it starts out (a status already given is kept) and is drawn so.
    void start();
    bool touch(const engine::TouchEvent& e, engine::DisplayObject* part);
    // Draws the lock as the status stands, a lock built anew too.
    void show(engine::DisplayObject& lock) const;
    // Held by the pushed-in lock or by the safety lever.
    bool locked() const;
    // The hammer has fallen. On a locked pin it struck and fired nothing: the gun says so and
    // the answer is true. False where the pin is free to fire.
    bool struck();

  private:
    engine::DisplayObject* lockPart() const;
    bool pushedIn() const;
    Host& host_;
};

}  // namespace host
