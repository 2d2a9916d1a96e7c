// Delivers touches to display objects: hit test on began, then focus until the touch ends.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/error_handler.hpp"
#include "engine/touch_event.hpp"

namespace engine {

class DisplayObject;
class Group;

class TouchDispatcher {
  public:
    explicit TouchDispatcher(Group& root) : root_(root) {}

    // A touch at a content point. Began finds the front-most object under the point whose
    // listener takes it; later phases of the same id go to that object alone.
    // Returns the object that took the event, or null.
    DisplayObject* dispatch(TouchPhase phase, int id, double x, double y);
    // Ends every touch in progress as cancelled (the window lost focus, a scene changed).
    void cancelAll();
    // The object holding touch `id`, or null.
    DisplayObject* focus(int id) const;
    // Hands touch `id` to obj (or releases it with null).
    void setFocus(int id, DisplayObject* obj);

    // Where a listener's exception goes; by default it leaves dispatch(). A listener that
    // failed on Began keeps the touch.
    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    // Objects under a content point that can be hit (shown, opacity above 0 or hit-testable,
    // with a listener), in the order they are offered a touch: the drawn ones first, nearest
    // middle first (front-most first where two are as near), then the invisible touch areas
    // (opacity below 0.05), front-most first.
    static std::vector<DisplayObject*> hitTest(const Group& root, double x, double y);

  private:
    struct Active {
        std::weak_ptr<DisplayObject> target;
        double xStart, yStart;
    };
    bool deliver(DisplayObject& target, const TouchEvent& e);

    Group& root_;
    std::map<int, Active> active_;
    ErrorHandler onError_;
};

}  // namespace engine
