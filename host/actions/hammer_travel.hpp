// The hammer lockwork every exposed-hammer gun shares: the hammer laid back by a thumb (or a
// cocking lever), held at half or full cock, lowered by hand, falling short back to rest, and
// the pull of a "double" or "single" trigger that raises it, drops it and waits for its reset.
// It keeps the hammer's state and angle; what the gun does around it (a cylinder turning as
// the hammer rises, the shot when it strikes, the gun status and sounds) comes in as hooks.
#pragma once

#include <functional>
#include <string>

#include "host/records.hpp"

namespace host {

// The angles a hammer works between, read from its record.
struct HammerAngles {
    double start = 0, half = 0, full = 0, end = 0;
    double rest = 0;        // where it stands after a fall (forward of `start` on a rebound)
    double dropSpeed = 0;   // degrees a 1/60 s frame, falling short back to rest
    bool halfCock = false;  // a hammer let go past `half` is caught at half cock
    bool byHand = false;    // a cocked hammer may be lowered by the thumb

    static HammerAngles of(const Hammer& h);
    static HammerAngles of(const RevolverHammer& h);
};

// What the lockwork tells the gun. Every hook may be left empty.
struct LockworkHooks {
    // The hammer's state for the gun status `hammer`: "down", "moving", "half" or "cocked".
    std::function<void(const char* state)> status;
    std::function<void(const char* sound)> sound;
    // Raised or lowered by a hand or the pull, to this angle.
    std::function<void(double angle)> turned;
    // Put back at rest without a fall (let go short, or lowered to rest).
    std::function<void()> eased;
    // Fell on the firing pin.
    std::function<void()> struck;
};

class Host;

// The hooks that show the hammer in the gun status `hammer` ("cocked" also published) and
// play its sounds.
LockworkHooks gunStatusHooks(Host& host);

class Lockwork {
  public:
    // What holds the hammer where it is. `Falling`: let go short of half cock, on its way to
    // rest; `Fallen`: it struck and rests forward until the trigger resets.
    enum class By { Rest, Thumb, Lever, Trigger, Half, Cocked, Falling, Fallen };

    explicit Lockwork(LockworkHooks hooks = {}) : hooks_(std::move(hooks)) {}

    By by() const { return by_; }
    double angle() const { return angle_; }
    bool atRest() const { return by_ == By::Rest || by_ == By::Fallen; }
    bool handOn() const { return by_ == By::Thumb || by_ == By::Lever; }
    bool cocked() const { return by_ == By::Cocked; }
    // After a fall, until the trigger comes forward past its reset.
    bool needsReset() const { return needsReset_; }

    // Takes the state another part of the gun left the hammer in (the gun status `hammer`:
    // "cocked", "half", anything else down), standing at `angle`; no hook is told.
    void settle(const HammerAngles& h, const std::string& state, double angle);
    // A hand takes the hammer: from rest, or (where it may be lowered by hand) from half or
    // full cock. False when it cannot.
    bool take(const HammerAngles& h, By hand);
    // The hand's drag to the right (negative: to the left) laid against the hammer, in the
    // hammer's degrees from where it took it.
    void drag(const HammerAngles& h, double degrees);
    // Moves a held or pulled hammer to an angle within its travel.
    void raise(const HammerAngles& h, double angle);
    // The hand lets go: cocked past full cock, caught at half cock past it, else back to rest
    // (eased at once, or falling at the drop speed where the hammer has a half cock).
    void letGo(const HammerAngles& h);
    void cock(const HammerAngles& h);
    void lower(const HammerAngles& h);
    // Struck: falls from wherever it stands onto the pin.
    void drop(const HammerAngles& h);
    // A hammer falling short moves on towards rest.
    void update(const HammerAngles& h, double dtMs);

    // The trigger at `pull` (0 front stop, 1 rear stop), its ready, firing and reset stops as
    // pulls; a "double" trigger raises a hammer at rest by the pull, every trigger drops a
    // cocked one (or the one it raised) at the firing stop unless `mayDrop` is false (safe).
    struct Pull {
        double pull = 0, readyAt = 1, fireAt = 1, resetAt = 0;
        bool doubleAction = false, mayDrop = true;
    };
    void pull(const HammerAngles& h, const Pull& p);

  private:
    void setBy(By by, const char* state);
    void say(const char* state) const;
    void play(const char* sound) const;

    LockworkHooks hooks_;
    By by_ = By::Rest;
    double angle_ = 0;
    double grabbedAt_ = 0;  // the angle the hand took it at
    bool needsReset_ = false;
};

}  // namespace host
