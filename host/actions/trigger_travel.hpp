// The one rule every trigger follows: angles run negative rearward, and the pull runs from the
// front stop (the largest of the group's angles) to the rear stop (the smallest).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/touch_event.hpp"
#include "host/actions/hammer_travel.hpp"
#include "host/records.hpp"

namespace host {

class Host;

struct TriggerTravel {
    explicit TriggerTravel(const TriggerGroup& t);
    // The angle at a pull (0 at the front stop, 1 at the rear stop), and the pull at an angle.
    double angleAt(double pull) const { return front + (rear - front) * pull; }
    double pullAt(double degree) const {
        return front != rear ? (front - degree) / (front - rear) : 1;
    }
    // Where the trigger stands for a finger's pull: a cocked hammer holds it back at its ready
    // stop, the safety (`locked`) stops it at its lock stop.
    double heldPull(const TriggerGroup& t, double finger, bool cocked, bool locked) const {
        double pull = finger;
        if (cocked) pull = std::max(pull, pullAt(t.ready_degree));
        if (locked) pull = std::min(pull, std::max(0.0, pullAt(t.lock_degree)));
        return pull;
    }
    // The stops the lockwork weighs the pull against; a "double" trigger raises the hammer.
    // The hammer does not fall on safe (`locked`), nor without a magazine where the trigger
    // needs one.
    Lockwork::Pull stops(const TriggerGroup& t, double pull, bool locked, bool magazineIn) const {
        Lockwork::Pull p;
        p.pull = pull;
        p.readyAt = pullAt(t.ready_degree);
        p.fireAt = pullAt(t.fire_degree);
        p.resetAt = pullAt(t.rebound_degree.value_or(t.ready_degree));
        p.doubleAction = t.action == "double";
        p.mayDrop = !locked && (!t.is_need_magazine || magazineIn);
        return p;
    }
    // At or behind a stop: the trigger has come back that far.
    static bool behind(double angle, double degree) { return angle <= degree + 1e-9; }

    double front = 0, rear = 0;
};

// The finger on a trigger. A press pulls the whole travel in `kPressPullMs` and holds it there
// until the finger lifts, so the shot breaks before the release; a finger that drags takes the
// trigger over from where the press had drawn it and draws it further back by its drag (30
// units for the whole pull), never forward of that while it stays on, so a drag after the shot
// breaks no second one; a tap, lifted before the press has run its pull, runs a whole pull for
// a moment and lets go, and a drag lifted before a frame drew the pull it reached holds that
// pull for the same moment. On a two-stage trigger (`stage` below 1) a press or a tap stops at
// the first stage, and only a press held `kSecondStageMs` goes on to the rear stop: a click of
// any usual length fires one round, and full fire is a drag past the second stage or a held press.
struct TriggerFinger {
    static constexpr double kDrag = 30, kTapDistance = 2, kTapHoldMs = 60, kPressPullMs = 50;
    static constexpr double kSecondStageMs = 500;

    void touch(const engine::TouchEvent& e) {
        using P = engine::TouchPhase;
        if (e.phase == P::Began) {
            held = true;
            dragged = false;
            x = 0;
            pressMs = 0;
            pressed = 0;
            return;
        }
        if (e.phase == P::Moved) {
            x = std::max(0.0, e.x - e.xStart);
            if (!dragged && std::abs(e.x - e.xStart) >= kTapDistance) {
                dragged = true;
                pressed = pressPull();
            }
            return;
        }
        if (e.phase == P::Ended && !dragged && pressMs < kPressPullMs) {
            tapMs = kTapHoldMs;
            tapPull = stage;
        } else if (e.phase == P::Ended && dragged) {
            // A flick lifted before a frame drew the trigger as far as the finger went: that
            // pull is held a moment, so the shot it reached still breaks.
            double reached =
                std::max(pressed, std::clamp(std::max(x, e.x - e.xStart) / kDrag, 0.0, 1.0));
            if (reached > shown + 1e-9) {
                tapMs = kTapHoldMs;
                tapPull = reached;
            }
        }
        held = false;
        dragged = false;
        x = 0;
    }
    bool on() const { return held || tapMs > 0; }
    // The pull the finger asks for, 0 to 1; a press and a running tap count on by the frame.
    double pull(double dtMs) {
        double p = 0;
        if (tapMs > 0) {
            p = tapPull;
            tapMs -= dtMs;
        } else if (held && dragged) {
            p = std::max(pressed, std::clamp(x / kDrag, 0.0, 1.0));
        } else if (held) {
            pressMs += dtMs;
            p = pressPull();
        }
        shown = p;
        return p;
    }

    // The pull a press has drawn by now: to the first stage, and held on, through to the end.
    double pressPull() const {
        if (pressMs < kSecondStageMs) return std::clamp(pressMs / kPressPullMs, 0.0, stage);
        return std::clamp(stage + (pressMs - kSecondStageMs) / kPressPullMs, 0.0, 1.0);
    }

    bool held = false, dragged = false;
    double x = 0;
    double stage = 1;  // where a press or a tap stops short of the rear stop (1: it does not)
    double pressMs = 0, pressed = 0, tapMs = 0;
    double tapPull = 1;  // the pull a tap (or a flick) holds
    double shown = 0;    // the pull the last frame drew
};

// A trigger that slides rearward (group type "slide") from start_x to end_x: the pull (0 to
// 1) as an x, and the pull at which it reaches a stop (a stop it lacks lies at the start).
struct TriggerSlide {
    // Set for a sliding trigger group whose travel runs rearward.
    static std::optional<TriggerSlide> of(const PartRecord* group, const TriggerGroup& t) {
        if (!group || group->type != std::optional<std::string>("slide")) return std::nullopt;
        if (!t.start_x || !t.end_x || *t.end_x <= *t.start_x) return std::nullopt;
        return TriggerSlide{*t.start_x, *t.end_x};
    }
    double xAt(double pull) const { return start + (end - start) * pull; }
    double pullAt(std::optional<double> stop) const {
        return std::clamp((stop.value_or(start) - start) / (end - start), 0.0, 1.0);
    }
    double start = 0, end = 0;
};

// Turns the trigger group and its shadow twin to an angle, and shows it in `triggerDegree`.
void placeTrigger(Host& host, double degree);
// Slides the trigger group and its shadow twin to an x, and shows it in `triggerX`.
void slideTrigger(Host& host, double x);

}  // namespace host
