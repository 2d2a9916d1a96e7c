// Builds one gun, aa12: the box-fed automatic shotgun, listed among the shotguns beside the
// tube-fed bm4 but built on the rotating-bolt rifles' common form.
//
// The box-fed automatic shotgun aa12: the rotating-bolt rifles' common form with a selector of
// safe and full only, a charging handle that swings out through its frames, a bolt stop with no
// image that still holds the bolt open a little behind the end of its pull, a sliding dust
// cover the mechanism opens, an upper receiver offered as the stock over a fixed butt, a trigger
// group that stands at the trigger's point, and a box of shells in one column of which only the
// top `max_ammo_num` get a place of their own.
#pragma once

#include "layouts/families/rotating_bolt/rotating_bolt.hpp"
#include "layouts/families/shotgun/shotgun.hpp"

namespace layouts {

RotatingBoltRifle aa12();
// The box of shells, its catch, its loading geometry and its cases.
void aa12Magazine(RotatingBoltRifle& g);
// The shells' branch: the box rule of the shotguns, and a path whose slow point lies 2 toward
// the muzzle of the seat.
Branch aa12MagazineBranch(const MagazineSpec& spec);
RestackOrder aa12Restack();
GunLayout aa12Layout(const RotatingBoltRifle& g);

}  // namespace layouts
