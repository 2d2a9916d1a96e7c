// A touch (or the mouse, which is touch 0) as display objects receive it.
#pragma once

#include <functional>

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    int id = 0;                     // keeps several touches at once apart
    double x = 0, y = 0;            // content coordinates now
    double xStart = 0, yStart = 0;  // content coordinates where the touch began
    DisplayObject* target = nullptr;
};

// Returns true when the object takes the touch: it then keeps it until the touch ends.
using TouchListener = std::function<bool(const TouchEvent&)>;

}  // namespace engine
