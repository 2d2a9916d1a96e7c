// Delivers touches to display objects: hit test on began, then focus until the touch ends.
#pragma once

#include <map>
#include <memory>
#include <vector>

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

    // Objects under a content point that can be hit (shown, opacity above 0 or hit-testable,
    // with a listener), front-most first.
    static std::vector<DisplayObject*> hitTest(const Group& root, double x, double y);

  private:
    struct Active {
        std::weak_ptr<DisplayObject> target;
        double xStart, yStart;
    };
    Group& root_;
    std::map<int, Active> active_;
};

}  // namespace engine
