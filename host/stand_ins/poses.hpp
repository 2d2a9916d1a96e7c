// How a drawn sheet's one drawing lies in each of its frames. A real sheet draws its part in
// every pose it takes (a stock folding round its hinge); a drawn stand-in has one drawing,
// which each frame shows folded as that frame would.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

// The pose of each frame, 1-based as the sheet's frames, in shares of the frame's box; empty
// where every frame shows the drawing as it is. `piece` is the piece of the part the sheet
// draws ("" for the part itself, "_butt", "_lever" ...); `width` by `height` is a frame's box in
// content units.
std::vector<engine::Transform> drawnFramePoses(const StandInLook& look, const std::string& piece,
                                               int numFrames, double width, double height);

}  // namespace host
