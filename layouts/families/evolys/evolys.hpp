// Builds evolys556 (the template) and evolys762 (the larger calibre: a bolt closing 40 further
// forward with a longer stroke, larger rounds on its belt, its own receiver rails and stock).
//
// The belt-fed light machine guns evolys556 and evolys762: the hk416 line's branch kinds with a
// belt in its can for the magazine, a bolt that throws a link with each case, a bolt stop that
// only turns (the gun holds no bolt open), a gas tube, a bipod built into the fore end, and
// five categories the gun lists but never draws. evolys556 is the template; evolys762 its
// differences.
#pragma once

#include "layouts/families/hk416/hk416.hpp"

namespace layouts {

// The template gun of the pair.
Hk416Rifle evolys556();
// The 7.62 mm gun: a longer bolt stroke from further forward, the receiver, catch, belt, gas
// tube and stock placed for the larger gun, and larger rounds.
Hk416Rifle evolys762();
// The pair's drawing order, back to front.
RestackOrder evolysRestack();
// The gun's module data under the family of belt-fed guns.
GunLayout evolysLayout(const Hk416Rifle& gun);

}  // namespace layouts
