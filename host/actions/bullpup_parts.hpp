// Parts the bullpup rifles add to the shared mechanism: the inspection port's cover that a tap
// swings open and the next shuts, the grenade-launcher sight that a tap raises through its
// frames and the next lowers, and the foregrip pulled down off its latch and folded forward.
#pragma once

#include <memory>
#include <optional>

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"

namespace host {

class Host;

class BullpupParts {
  public:
    // Frames of the grenade-launcher sight stepped every this many ms; the drag along x that
    // folds the foregrip all the way.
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
    void updatePort(double dtMs);
    void updateSight(double dtMs);
    void updateForegrip(double dtMs);
    Host& host_;
    Toggle port_, sight_;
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
