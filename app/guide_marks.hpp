// The marks the guides draw over the gun: lines, outlines and arrows made of thin bars.
#pragma once

#include "engine/canvas.hpp"
#include "engine/geometry.hpp"
#include "engine/group.hpp"

namespace app {

// A bar of `thickness` from a to b.
engine::ObjectPtr lineMark(engine::Point a, engine::Point b, double thickness, engine::Color color);
// The edges of a box, `pad` outside it.
engine::GroupPtr outlineMark(const engine::Bounds& box, double pad, double thickness,
                             engine::Color color);
// A line from `from` to `to` with a head at `to`.
engine::GroupPtr arrowMark(engine::Point from, engine::Point to, double thickness,
                           engine::Color color);

}  // namespace app
