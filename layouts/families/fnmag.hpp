// The belt-fed machine gun fnmag: its belt and can, and the feed cover that carries the top
// rail and swings open about a hinge ahead of it.
#pragma once

#include "layouts/runtime/belt_feed.hpp"

namespace layouts {

// The belt and can: the image's corner at (55, -80) from the centre, round 1 at (42, 14) from it.
BeltSpec fnmagBelt();

}  // namespace layouts
