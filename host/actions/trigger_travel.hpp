// The one rule every trigger follows: angles run negative rearward, and the pull runs from the
// front stop (the largest of the group's angles) to the rear stop (the smallest).
#pragma once

#include <algorithm>

#include "engine/touch_event.hpp"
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
    // At or behind a stop: the trigger has come back that far.
    static bool behind(double angle, double degree) { return angle <= degree + 1e-9; }

    double front = 0, rear = 0;
};

// The finger on a trigger: how far it has drawn the trigger back (30 units for the whole
// pull), and a tap, which runs a whole pull for a moment and lets go.
struct TriggerFinger {
    static constexpr double kDrag = 30, kTapDistance = 2, kTapHoldMs = 60;

    void touch(const engine::TouchEvent& e) {
        using P = engine::TouchPhase;
        if (e.phase == P::Began) {
            held = true;
            x = 0;
            return;
        }
        if (e.phase == P::Moved) {
            x = std::max(0.0, e.x - e.xStart);
            return;
        }
        if (e.phase == P::Ended && x < kTapDistance) tapMs = kTapHoldMs;
        held = false;
        x = 0;
    }
    bool on() const { return held || tapMs > 0; }
    // The pull the finger asks for, 0 to 1; a running tap counts down by the frame.
    double pull(double dtMs) {
        double p = tapMs > 0 ? 1 : std::clamp(x / kDrag, 0.0, 1.0);
        if (tapMs > 0) tapMs -= dtMs;
        return p;
    }

    bool held = false;
    double x = 0;
    double tapMs = 0;
};

// Turns the trigger group and its shadow twin to an angle, and shows it in `triggerDegree`.
void placeTrigger(Host& host, double degree);

}  // namespace host
