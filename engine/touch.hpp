// Delivers touches to display objects: hit test on began, then focus until the touch ends.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/error_handler.hpp"
#include "engine/geometry.hpp"
#include "engine/touch_event.hpp"

namespace engine {

class DisplayObject;
class Group;

// The least side, in content units, of the area where an object answers a touch: a fingertip's
// width. A smaller object (a trigger, a catch's thin strip) answers within its box grown about
// its centre to this size; along a side already longer its box stays as it is.
inline constexpr double kMinTouchSide = 60;

// At least this opaque at a point (its opacity times its drawing's alpha there), a drawing hides
// the objects behind it from a finger reaching them by their grown areas.
inline constexpr double kCoveringAlpha = 0.5;

// The area where `o` answers a touch, in its own coordinates: its box grown as above, measured
// in content units whatever the object's rotation and the scale of the groups around it.
Bounds touchArea(const DisplayObject& o);

// Whether `o` as shown paints the content point, at least kCoveringAlpha opaque at the opacity it
// is drawn at (its own and its groups').
bool coversPoint(const DisplayObject& o, Point content);

class TouchDispatcher {
  public:
    explicit TouchDispatcher(Group& root) : root_(root) {}

    // A touch at a content point. Began offers it to the objects at the point in hitTest's
    // order until one's listener takes it; after an object under the finger that passed it on
    // (a grip that only names itself), to no grown area whose box, and no invisible area whose
    // middle, lies farther than that object's middle (but for an area whose drawing is seen at
    // the point: a butt drawn over its own area). Later phases of the same id go to the object
    // that took it alone.
    // Returns the object that took the event, or null.
    DisplayObject* dispatch(TouchPhase phase, int id, double x, double y);
    // Ends every touch in progress as cancelled (the window lost focus, a scene changed).
    void cancelAll();
    // The object holding touch `id`, or null.
    DisplayObject* focus(int id) const;
    // Hands touch `id` to obj (or releases it with null).
    void setFocus(int id, DisplayObject* obj);
    // While set (a dialog over the screen), a touch begins only on objects inside `group`;
    // null lets touches begin anywhere again.
    void restrictTo(const std::shared_ptr<Group>& group) { scope_ = group; }

    // Where a listener's exception goes; by default it leaves dispatch(). A listener that
    // failed on Began keeps the touch.
    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    // Objects that can be hit at a content point (shown, opacity above 0 or hit-testable, with a
    // listener, and answering there where they say where they answer), in the order they are
    // offered a touch. What the finger lands on comes first: the drawn objects whose box holds the
    // point, and the parts whose drawing away from their box paints it (DrawnFor: a picture posed
    // beside its box, a grip hung from another part for it) where no object answering a touch is
    // drawn over it there, nearest middle (of the box, or of that drawing) first (front-most first
    // where two are as near), each part once, then the invisible
    // touch areas (opacity below 0.05) whose box holds it, front-most first. Then the objects whose
    // grown touch area (touchArea) alone holds the point, the nearest box first, but for those
    // behind a drawing that hides the point (kCoveringAlpha); each of these goes ahead of the
    // objects last in that order whose middle lies farther from the point than its own (a selector
    // on a slide answers a finger beside it). The backdrops come last, front-most first.
    static std::vector<DisplayObject*> hitTest(const Group& root, double x, double y);

  private:
    struct Active {
        std::weak_ptr<DisplayObject> target;
        double xStart, yStart;
    };
    bool deliver(DisplayObject& target, const TouchEvent& e);

    Group& root_;
    std::weak_ptr<Group> scope_;
    std::map<int, Active> active_;
    ErrorHandler onError_;
};

}  // namespace engine
