// Parts the bullpup rifles add to the shared mechanism: the inspection port's cover that a tap
// swings open and the next shuts (or that slides along the receiver under the finger, a second
// cover riding it), the grenade-launcher sight that a tap raises through its frames and the
// next lowers, and the foregrip pulled down off its latch and folded forward.
#pragma once

#include <memory>
#include <optional>

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"

namespace host {

class Host;

class BullpupParts {
  public:
    // Frames of the grenade-launcher sight stepped every this many ms (at its move_speed 1);
    // the drag along x that folds the foregrip all the way.
    static constexpr double kSightFrameMs = 50, kFoldDrag = 60;

    explicit BullpupParts(Host& host) : host_(host) {}
    std::optional<bool> touchPort(const engine::TouchEvent& e, engine::DisplayObject* cover);
    std::optional<bool> touchGlSight(const engine::TouchEvent& e, engine::DisplayObject* sight);
    std::optional<bool> touchForegrip(const engine::TouchEvent& e);
    void update(double dtMs);

  private:
    // A part that turns or steps towards where the last tap sent it; a part built anew starts
    // from its rest (the weak pointer no longer names it).
    struct Toggle {
        std::weak_ptr<engine::DisplayObject> part;
        bool open = false;
        double clockMs = 0;
    };
    Toggle& toggleFor(Toggle& t, engine::DisplayObject* part);
    // A cover that slides (type "slide"): dragged between its ends, let go onto the nearer.
    std::optional<bool> touchSlidingPort(const engine::TouchEvent& e, engine::DisplayObject* cover);
    // Moves the sliding cover to x (within its ends), its company and the second cover along.
    void slidePortTo(engine::DisplayObject& cover, double x);
    // The second cover (`port2`) at its offsets from the sliding cover.
    void placeSecondCover();
    void updatePort(double dtMs);
    void updateForegrip(double dtMs);
    // Come to rest up or down, the sight is shown through what lies over it as it now stands.
    void updateGlSight();
    Host& host_;
    Toggle port_, sight_;
    bool sightMoving_ = false;
    // Where the sliding cover stood when the touch began.
    double slideFromX_ = 0;
    // The foregrip: where the drag began and how far folded it was then (0 open, 1 folded),
    // whether it is off its latch, and where the let-go sent it.
    struct Fold {
        std::weak_ptr<engine::DisplayObject> group;
        double x0 = 0, y0 = 0, share0 = 0;
        bool held = false, unlatched = false, dragged = false;
        std::optional<double> target;  // 0 or 1 while it turns on its own
    } fold_;
};

}  // namespace host
