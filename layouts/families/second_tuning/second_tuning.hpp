// Builds aachb and ddm4pdw (aachb with its action 100 further forward, a tactical stock and a
// grenade-launcher slot), and gau5aasdw and ddmk18 (gau5aasdw with most parts 60 back, a delta ring
// and every accessory slot over the hand guard).
//
// The upper/lower-receiver rifles of the second tuning, written on the hk417 line's frame (itself
// the ia2 series' frame): a fixed charging handle behind the upper receiver working a bolt whose
// cocking effect settles at -1.5, a cocker standing above it in its group, a bolt stop shown
// pressed by its frame, a barrel group settled on a marker near the breech, a turning trigger
// group on a marker above the trigger, a lever through safe, single and full that starts on full,
// a push magazine catch, a staggered double-column magazine that drops straight out, accessories
// on the upper receiver and a stock built by the host. The family has two templates, aachb and
// gau5aasdw; each member is its template's data with differences.
#pragma once

#include "layouts/families/g28/g28.hpp"

namespace layouts {

struct SecondTuningRifle : G28Rifle {};

// What every gun of the family does alike, over the hk417 line's template: the bolt's stroke,
// the lockwork and selector, the magazine's column shape and path, the stock cleared for the
// template's own. A template then places its parts.
SecondTuningRifle secondTuningFrame();

// The templates every member starts from.
SecondTuningRifle aachb();
SecondTuningRifle gau5aasdw();
// The gun's module data: a branch for each category of its list, none for any other.
GunLayout secondTuningLayout(const SecondTuningRifle& gun);

// The steps every order of the family takes alike after its shadows: the slot shadows, the flash
// and the rounds; and at its end: the first slot pass, the front slots, the handle, the stock's
// touch areas, the fire point and the slots' lights.
void slotShadowsAndRounds(RestackOrder& o);
void slotsAndTouchAreas(RestackOrder& o, RestackEntry firstSlotPass);
// The first slot pass of the guns that take the grenade launcher "accessory73": its slot lies
// under the hand guard (raised again with its layers), every other slot over it.
RestackEntry launcherSlotUnderHandguard();

// The template's restack orders, back to front.
RestackOrder aachbRestack();
RestackOrder gau5aasdwRestack();

}  // namespace layouts
