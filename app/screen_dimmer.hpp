// A shade over the whole screen for what is shown above a scene (an overlay, a question): it
// dims what lies beneath and takes every touch, so nothing under it is worked by accident.
#pragma once

#include <functional>
#include <memory>

#include "engine/shapes.hpp"

namespace app {

// A W by H shade in `color` centred on the screen. It takes every touch; `onRelease`, if set,
// runs when a touch ends on it (a touch beside what it shows closes it).
std::shared_ptr<engine::Rect> makeScreenDimmer(double W, double H, engine::Color color,
                                               std::function<void()> onRelease = {});

}  // namespace app
