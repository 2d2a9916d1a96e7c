// The inside of the loop a part's guard closes round a trigger, read off the drawings.
#pragma once

#include <vector>

#include "engine/shapes.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

// The points a unit apart reached from just ahead of the trigger's face, halfway down its box
// (`triggerBox`, in content units), without crossing `frame`'s drawing. None where that point
// lies in the frame, or where the points reach the edge of the frame's painted box: the frame
// closes no loop round the trigger there (a revolver's trigger under its frame in a guard of
// another part's).
std::vector<engine::Point> insideTheGuardsLoop(const PaintedPart& frame, const PaintedPart& trigger,
                                               const engine::Bounds& triggerBox);

}  // namespace host
