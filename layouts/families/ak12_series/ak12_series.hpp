// Builds ak203 (the template), ak12 (a hand guard railed on three sides, no rear sight of its own,
// a four-position lever with a burst of two, larger rounds) and ak200 (a dust cover that follows
// the selector, a butt that slides out only while its lever is held).
//
// The railed rotating-bolt rifles of the ak12 series, on the rifle frame of the g36 pattern: a
// bolt with a linked cocker whose group stands 32 behind it, a charging handle fixed to the
// bolt's front, a barrel group settled on a marker at the barrel's rear, a turning trigger
// group, a three-position lever that starts on full, an unseen bolt stop, a curved double-column
// magazine whose item offsets move it while its column stays put, a leaf rear sight, a
// telescopic stock, and accessories on the gas-tube cover. A member is its template's data with
// differences.
#pragma once

#include "layouts/families/g36/g36.hpp"

namespace layouts {

struct RailedRifle : G36Carbine {};

// The pieces of the template, one job each; ak203() runs them all in this order.
void ak203Lists(RailedRifle& g);
void ak203Action(RailedRifle& g);
void ak203FireControl(RailedRifle& g);
void ak203Barrel(RailedRifle& g);
void ak203Body(RailedRifle& g);
void ak203Magazine(RailedRifle& g);
void ak203Stock(RailedRifle& g);

// The template's restack order, back to front.
RestackOrder ak203Restack();

// The template gun every member starts from.
RailedRifle ak203();
// The gun's module data: a branch for each category of its list, none for any other.
GunLayout railedRifleLayout(const RailedRifle& gun);

}  // namespace layouts
