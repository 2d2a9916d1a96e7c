// Builds ia2 (the template), ia2762ass (the 7.62 rifle: a longer stroke, a drawn bolt stop, a wider
// straight magazine) and ia2762car (ia2762ass's carbine with a shorter front).
//
// The ia2 series and the upper/lower-receiver rifles built on it: a bolt worked through an
// image-less charging handle riding it, a cocker standing in its group without following the
// bolt, a stop pushed down to let a held-open bolt go, a barrel group settled on a marker ahead
// of the breech, a turning trigger group, a three-position lever that starts on full, a turning
// magazine catch, a staggered double-column magazine, a body of still parts with rails on the
// receiver, the barrel cover and the two rails, a sliding rear sight, a front sight that shows
// its hint, a folding stock and accessories on the hand guard. A member is its template's data
// with differences: other places, parts in `body`, another bolt stop, catch or charging handle,
// another mount category and edits to the order.
#pragma once

#include <vector>

#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/restack.hpp"
#include "layouts/runtime/rifle_frame.hpp"

namespace layouts {

struct Ia2Rifle : RifleFrame {
    // Parts placed and shown by the fitted parts, after the offset rules.
    std::vector<PlacementRule> placementRules;
};

// The building steps of the template, one job each; ia2() runs them all in this order.
void ia2Lists(Ia2Rifle& g);
void ia2Action(Ia2Rifle& g);
void ia2Barrel(Ia2Rifle& g);
void ia2FireControl(Ia2Rifle& g);
void ia2Magazine(Ia2Rifle& g);
void ia2Body(Ia2Rifle& g);
void ia2Furniture(Ia2Rifle& g);

// The frame's magazine path: hung by its top-left corner, its rounds measured from it, it drops
// 600 straight down without turning, slowing over its first 5 percent; the path names no
// magazine, the gun status does.
void straightDropPath(MagazineSpec& m);

// The template's restack order, back to front.
RestackOrder ia2Restack();

// The template gun every member starts from.
Ia2Rifle ia2();
// The gun's module data: a branch for each category of its list, none for any other.
GunLayout ia2Layout(const Ia2Rifle& gun);

}  // namespace layouts
