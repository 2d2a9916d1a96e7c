// One running scene graph: the root group, its frame clock and its touch dispatcher.
#pragma once

#include <memory>

#include "engine/frame_clock.hpp"
#include "engine/group.hpp"
#include "engine/touch.hpp"

namespace engine {

class Stage {
  public:
    explicit Stage(double contentW = 1280, double contentH = 720, double fps = 60);

    Group& root() { return *root_; }
    const GroupPtr& rootPtr() { return root_; }
    FrameClock& clock() { return clock_; }
    TouchDispatcher& touches() { return touches_; }
    double contentWidth() const { return w_; }
    double contentHeight() const { return h_; }
    double centerX() const { return w_ / 2; }
    double centerY() const { return h_ / 2; }

    // One frame: the clock (timers, transitions, frame listeners such as physics and
    // particles), then the display tree's own updates (sprite sequences).
    void step();
    // Runs whole frames until `ms` more have passed.
    void advance(double ms);

  private:
    double w_, h_;
    double pending_ = 0;
    GroupPtr root_;
    FrameClock clock_;
    TouchDispatcher touches_;
};

}  // namespace engine
