// The 7.62 double-column box magazine of the battle rifles, as fal and the ia2 series' 7.62
// guns take it.
#pragma once

#include "host/magazine_geometry.hpp"

namespace layouts {

// Its loading view: the longer round comes down the middle from 55 above the centre, and the
// follower sits lower than in the 5.56 box (`rifleBoxLoadmag`).
host::LoadmagDetails battleRifleBoxLoadmag();

}  // namespace layouts
