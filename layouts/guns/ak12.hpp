// What the ak12 and ak200 share over the ak203: a magazine of larger rounds whose column bends
// gently from the 11th round, more from the 25th and most from the 30th, and the loading view
// that draws it further left with the rounds pressed in higher. The magazine's corner stands at
// (dx, dy) from the screen centre, its first round (startX, startY) from that corner.
#pragma once

#include "layouts/families/ak12_series/ak12_series.hpp"

namespace layouts {

void largeRoundMagazine(RailedRifle& g, double dx, double dy, double startX, double startY);

}  // namespace layouts
