// The 60 fps frame clock: frame listeners, timers and transitions on one timeline.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/error_handler.hpp"

namespace engine {

class DisplayObject;

enum class Easing { Linear, OutQuad, InQuad, InOutQuad };

// The properties a transition moves; unset ones stay as they are.
struct TransitionTarget {
    std::optional<double> x, y, rotation, alpha, xScale, yScale;
    double time = 500;  // ms
    double delay = 0;   // ms
    Easing easing = Easing::Linear;
    std::function<void()> onComplete;
};

class FrameClock {
  public:
    explicit FrameClock(double fps = 60) : frameMs_(1000.0 / fps) {}

    double now() const { return now_; }
    double frameMs() const { return frameMs_; }
    long frames() const { return frames_; }

    // Runs every frame with the elapsed ms; returns an id for removal.
    int addFrameListener(std::function<void(double dtMs)> fn);
    void removeFrameListener(int id);

    // Calls fn after delay ms, `iterations` times (0 without end); returns an id.
    int performWithDelay(double delayMs, std::function<void()> fn, int iterations = 1);
    void cancelTimer(int id);

    // Moves obj's properties to the target values; the transition ends if obj dies.
    int transitionTo(const std::shared_ptr<DisplayObject>& obj, TransitionTarget target);
    void cancelTransition(int id);
    void cancelTransitionsOf(const DisplayObject* obj);
    size_t activeTransitions() const { return transitions_.size(); }
    size_t activeTimers() const { return timers_.size(); }

    // Where a callback's exception goes; by default it leaves step() and the rest of the frame
    // is not run.
    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    // Advances one frame.
    void step();
    // Advances whole frames until `ms` more have passed.
    void advance(double ms);

  private:
    struct Listener {
        int id;
        std::function<void(double)> fn;
    };
    struct Timer {
        int id;
        double due, delay;
        int remaining;  // 0 = endless
        std::function<void()> fn;
    };
    struct Running {
        int id;
        std::weak_ptr<DisplayObject> obj;
        TransitionTarget target;
        double start;
        double from[6];
        bool begun = false;  // start values are taken when the delay has passed
    };
    double frameMs_;
    double now_ = 0;
    double pending_ = 0;
    long frames_ = 0;
    int nextId_ = 1;
    std::vector<Listener> listeners_;
    std::vector<Timer> timers_;
    std::vector<Running> transitions_;
    ErrorHandler onError_;
};

}  // namespace engine
