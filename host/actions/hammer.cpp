#include <algorithm>

#include "host/actions/hammer_travel.hpp"
#include "host/actions/travel_math.hpp"
#include "host/host.hpp"

namespace host {

namespace {

constexpr double kHammerFrameMs = 1000.0 / 60;

}  // namespace

HammerAngles HammerAngles::of(const Hammer& h) {
    HammerAngles a;
    a.start = a.rest = h.start_degree;
    a.half = h.half_degree;
    a.full = h.full_degree;
    a.end = h.end_degree;
    a.dropSpeed = h.drop_speed;
    // A half-cock angle short of full cock is a notch the sear catches.
    a.halfCock = h.half_degree > h.start_degree && h.half_degree < h.full_degree;
    a.byHand = true;
    return a;
}

HammerAngles HammerAngles::of(const RevolverHammer& h) {
    HammerAngles a;
    a.start = h.start_degree;
    a.rest = h.is_rebound ? h.rebound_degree : h.start_degree;
    a.half = h.half_degree;
    a.full = h.full_degree;
    a.end = h.end_degree;
    a.dropSpeed = h.drop_speed;
    a.halfCock =
        !h.disable_halfcock && h.half_degree > h.start_degree && h.half_degree < h.full_degree;
    return a;
}

LockworkHooks gunStatusHooks(Host& host) {
    LockworkHooks hooks;
    hooks.status = [&host](const char* state) {
        host.setGunStatus("hammer", state);
        if (std::string(state) == "cocked") host.gunStatus.publish("cocked");
    };
    hooks.sound = [&host](const char* sound) { host.sound.play(sound); };
    return hooks;
}

void Lockwork::say(const char* state) const {
    if (hooks_.status) hooks_.status(state);
}

void Lockwork::play(const char* sound) const {
    if (hooks_.sound) hooks_.sound(sound);
}

void Lockwork::setBy(By by, const char* state) {
    by_ = by;
    say(state);
}

void Lockwork::settle(const HammerAngles& h, const std::string& state, double angle) {
    // A hand or a pull working it says "moving": the lockwork keeps what it has.
    if (handOn() || state == "moving") return;
    if (state == "cocked") {
        by_ = By::Cocked;
        angle_ = h.full;
    } else if (state == "half") {
        by_ = By::Half;
        angle_ = h.half;
    } else {
        by_ = By::Rest;
        angle_ = std::clamp(angle, h.start, std::max(h.start, h.end));
        needsReset_ = false;
    }
}

bool Lockwork::take(const HammerAngles& h, By hand) {
    bool held = by_ == By::Half || by_ == By::Cocked;
    if (by_ != By::Rest && !(h.byHand && held)) return false;
    grabbedAt_ = by_ == By::Rest ? h.start : angle_;
    setBy(hand, "moving");
    return true;
}

void Lockwork::drag(const HammerAngles& h, double degrees) {
    raise(h, grabbedAt_ + degrees);
}

void Lockwork::raise(const HammerAngles& h, double angle) {
    angle_ = std::clamp(angle, h.start, std::max(h.start, h.end));
    if (hooks_.turned) hooks_.turned(angle_);
}

void Lockwork::letGo(const HammerAngles& h) {
    if (angle_ >= h.full) {
        cock(h);
    } else if (h.halfCock && angle_ >= h.half) {
        angle_ = h.half;
        if (hooks_.turned) hooks_.turned(angle_);
        setBy(By::Half, "half");
    } else if (h.halfCock && angle_ > h.start && h.dropSpeed > 0) {
        // Slipped before the sear caught it: it falls back, striking nothing.
        setBy(By::Falling, "down");
    } else {
        lower(h);
    }
}

void Lockwork::cock(const HammerAngles& h) {
    by_ = By::Cocked;
    angle_ = h.full;
    say("cocked");
    play("hammer_cock1");
}

void Lockwork::lower(const HammerAngles& h) {
    by_ = By::Rest;
    angle_ = h.start;
    if (hooks_.eased) hooks_.eased();
    say("down");
}

void Lockwork::drop(const HammerAngles& h) {
    by_ = By::Fallen;
    angle_ = h.rest;
    needsReset_ = true;
    say("down");
    play("hammer_attack");
    if (hooks_.struck) hooks_.struck();
}

void Lockwork::update(const HammerAngles& h, double dtMs) {
    if (by_ != By::Falling) return;
    angle_ = std::max(h.start, angle_ - h.dropSpeed * dtMs / kHammerFrameMs);
    if (angle_ > h.start) {
        if (hooks_.turned) hooks_.turned(angle_);
        return;
    }
    by_ = By::Rest;
    if (hooks_.eased) hooks_.eased();
}

void Lockwork::pull(const HammerAngles& h, const Pull& p) {
    // A cocked hammer holds the trigger back at its ready stop, which is also where it resets:
    // back to that stop is far enough.
    if (needsReset_ && p.pull <= p.resetAt + 1e-9) {
        needsReset_ = false;
        if (by_ == By::Fallen) {
            by_ = By::Rest;
            angle_ = h.start;
        }
        play("trigger_return");
    }
    // Double action: the pull raises the hammer to full cock by the ready stop and on to its
    // end by the firing stop; from half cock it lifts the hammer once it reaches it.
    bool raisable = by_ == By::Rest || by_ == By::Trigger || by_ == By::Half;
    if (p.doubleAction && !needsReset_ && raisable) {
        double readyAt = std::max(1e-6, p.readyAt);
        double target =
            p.pull <= readyAt
                ? h.start + (h.full - h.start) * p.pull / readyAt
                : h.full +
                      (h.end - h.full) * std::clamp(fraction(p.pull, readyAt, p.fireAt), 0.0, 1.0);
        bool lifts = by_ == By::Half ? target > angle_ : p.pull > 0 || by_ == By::Trigger;
        if (lifts) {
            raise(h, target);
            by_ = angle_ > h.start ? By::Trigger : By::Rest;
            say(by_ == By::Trigger ? "moving" : "down");
        }
    }
    bool past = p.pull >= p.fireAt - 1e-9;
    if (past && !needsReset_ && p.mayDrop && (by_ == By::Trigger || by_ == By::Cocked)) drop(h);
}

}  // namespace host
