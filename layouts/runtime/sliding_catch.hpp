// A magazine catch that slides along x, as families of every kind draw it.
#pragma once

#include "layouts/runtime/part_description.hpp"

namespace layouts {

// A catch that slides along x (a SlidingCatch record): its start_x, release_x and end_x are
// given as distances from where the catch is drawn.
void slidesFromItsPlace(PartSpec& magazineCatch);

}  // namespace layouts
