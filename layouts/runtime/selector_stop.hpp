// A selector's stops: where each stands, what a pull fires from it and which way a drag turns it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/records.hpp"

namespace layouts {

// The axes along which a drag turns the lever against the drag's sense.
struct DragReversal {
    bool x = false;
    bool y = false;
};

// A stop at `degree` firing fireNum rounds a pull in `mode` (a safe stop fires none). A stop the
// lever leaves either way (moveBoth) carries the reversal for each sense of each axis; any other
// stop carries it once per axis.
host::SelectorPosition selectorStop(double degree, bool safe, int fireNum,
                                    std::optional<std::string> mode, DragReversal reversal,
                                    bool moveBoth = false);

// A sliding lever's stop `dx` behind the lever's place, firing fireNum rounds a pull in `mode`
// (a safe stop fires none); it turns for no drag, so it carries no reversal.
host::SelectorPosition slideStop(double dx, bool safe, int fireNum, std::optional<std::string> mode,
                                 bool moveBoth = false);

// A three-position lever at its safe, single and full angles: safe and full each a stop of its
// own, single the middle stop the lever leaves either way; every drag reversed along x only.
std::vector<host::SelectorPosition> safeSingleFullPositions(double safe, double single,
                                                            double full);

// A three-position lever at its safe, single and full angles, reversed along x throughout and
// along y except on safe; single, in the middle, is left either way, a drag down out of it
// turning the lever with the drag.
std::vector<host::SelectorPosition> safeSingleFullSplitMiddle(double safe, double single,
                                                              double full);

}  // namespace layouts
