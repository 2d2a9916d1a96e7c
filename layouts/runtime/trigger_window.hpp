// A part drawn over the trigger (a housing, a grip with its guard) whose art leaves the guard's
// opening: a stand-in box gets that opening cut through it, so that the trigger is seen there
// over the whole of its travel.
#pragma once

#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// The part from its description, then the opening over the trigger built before it cut through
// its stand-in and its colour-pattern layers.
Branch withTriggerWindow(PartSpec spec);

}  // namespace layouts
