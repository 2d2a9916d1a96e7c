// How a drawn sheet's one drawing lies in each of its frames. A real sheet draws its part in
// every pose it takes (a stock folding round its hinge); a drawn stand-in has one drawing,
// which each frame shows folded as that frame would.
#pragma once

#include <optional>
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

// How far a part that turns about its length is turned in frame `frame` (1-based) of its sheet
// of `numFrames`, drawn anew in each frame, as ShapeDetail::turn: a revolver's cylinder and the
// ejector rod riding in it turn by one chamber over their frames, round to the next (the frame
// after the last is the first again); a round bolt's body (a turn-bolt's, a rotating bolt head)
// turns from locked (its first frame) to unlocked, its handle lifted (its last). None for a part
// whose one drawing stands for every frame.
std::optional<double> drawnFrameTurn(const StandInLook& look, int frame, int numFrames);

}  // namespace host
