// Builds browninghp (the template), deltaelite (full size, a grip safety, a sliding trigger),
// detonicscm (compact, a fixed grip plate), deserteagle (gas-operated, a still barrel carrying the
// top rail), automag3 (a long slide, a safety that locks only the firing pin) and automag5
// (automag3 in a larger calibre).
//
// The single-action pistols: the frame-lever hammer pistols' slide assembly and exposed hammer,
// with a single-action trigger that turns about its marker or slides straight back, a safety
// lever on the frame or riding on the slide, and on some members a barrel bushing, plugs, a
// spring guide, an ejector unit, a housing and a grip safety or fixed grip plate (all of them
// `body` parts by category). A member is its template's data with differences.
#pragma once

#include <optional>
#include <vector>

#include "layouts/families/hammer_pistol/hammer_pistol.hpp"

namespace layouts {

struct SingleActionPistol : HammerPistol {
    // Parts the restack places by the fitted parts (a front sight that follows the barrel).
    std::vector<PlacementRule> placementRules;
    // While the user is at this tutorial step the default magazines are loaded again.
    std::optional<int> tutorialMagStep;
};

// The template gun every member starts from.
SingleActionPistol browninghp();

// The template's pieces, each filling its share of the gun's data.
void browninghpSlideAndBarrel(SingleActionPistol& g);
void browninghpHammerAndTrigger(SingleActionPistol& g);
void browninghpControls(SingleActionPistol& g);
void browninghpMagazine(SingleActionPistol& g);
void browninghpFrame(SingleActionPistol& g);
void browninghpAccessories(SingleActionPistol& g);
// The template's own order (between the shadows and the slots).
RestackOrder browninghpOrder();

// A part placed from another part (the slide image "cocker", or the touch zone "cockhandle") in
// gunMain, its offsets kept on its record so that the slide action carries it along: no shadow
// unless the member gives it one.
PartSpec slideFollower(const char* category, const char* from, double dx, double dy,
                       host::PartInfo info);

// The template's trigger made to slide straight back from the trigger's own place (dx, dy),
// its group standing there, with the stops 1, 2, 5 and 15 behind it, and no magazine needed.
void slideStraightBack(TriggerSpec& t, double dx, double dy, host::PartInfo info);

// The whole restack of a member: the shadows (the grip safety's where the gun has one), the
// gun's own order, then the accessory slots, the fire point and the slots' lights.
RestackOrder singleActionRestack(const RestackOrder& own, bool gripSafetyShadow = false);

// The pistols' effects; with `firePort` the port flash, its own fire type made after the
// muzzle's extra flames and hung last in front of the gun.
Effects singleActionEffects(bool firePort);

// The gun's module data, with a branch for every category it knows.
GunLayout singleActionPistolLayout(const SingleActionPistol& gun);

}  // namespace layouts
