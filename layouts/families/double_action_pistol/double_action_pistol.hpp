// Builds hk45 (the template), 90two (a barrel recoiling straight, a safety-decocker on the slide),
// aps (select fire, a still barrel), czp07 (a lever that only decocks), fnx45 (a safe, fire and
// decock lever), backup380 (small, double action only, a hidden hammer) and curve (a pocket pistol
// on backup380's values with a loaded-chamber indicator).
//
// The double-action pistols: the frame-lever hammer pistols' slide assembly (an invisible or
// drawn carrier that a touch zone works, the slide group riding on it with the sights and a sub
// image of the slide left on the frame), an exposed or hidden hammer, a trigger turning about
// its marker that cocks and drops a lowered hammer on a full pull and lets a cocked one fall
// earlier, and a frame or slide lever that makes safe, decocks to half cock and springs back,
// or selects the fire mode. A member is its template's data with differences: hammers and
// levers no touch reaches, image-drawn carriers and sights standing off the slide are fields of
// the parts, not code of their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "layouts/families/hammer_pistol/hammer_pistol.hpp"

namespace layouts {

struct DoubleActionPistol : HammerPistol {
    // Categories listed with nothing to draw: building one only has the host clear it.
    std::vector<std::string> partless;
};

// The template gun every member starts from.
DoubleActionPistol hk45();
// The double-action-only pocket pistol, whose records the curve takes.
DoubleActionPistol backup380();

// The template's pieces, each filling its share of the gun's data.
void hk45SlideAndBarrel(DoubleActionPistol& g);
void hk45HammerAndTrigger(DoubleActionPistol& g);
void hk45Controls(DoubleActionPistol& g);
void hk45Magazine(DoubleActionPistol& g);
void hk45Frame(DoubleActionPistol& g);
void hk45Accessories(DoubleActionPistol& g);
// The template's own order of the parts (between the shadows and the slots).
RestackOrder hk45Order();

// A lever position that lowers the hammer to half cock and fires nothing; with
// `returnPosition` the lever springs back there once the hammer is down.
host::SelectorPosition decockPosition(double degree, std::optional<int> returnPosition);

// The whole restack of a member: the slide's sub image's and the back strap's shadows at the
// back, the shadows in the given order, the muzzle flash, the gun's own order, then the
// accessory slots, the fire point and the slots' lights.
RestackOrder doubleActionRestack(const std::vector<std::string>& shadows, const RestackOrder& own);
// The template's shadows, in their order.
std::vector<std::string> hk45Shadows();

// A member whose slide is drawn from one image: no sub image stays on the frame.
void oneImageSlide(DoubleActionPistol& g);
// The template's order for such a member: the spring guide right over the carrier, no sub
// image, and the slide group (with its sights) under the frame and the back strap.
RestackOrder slideUnderFrameOrder();
// A push-button magazine catch at (dx, dy): a place and nothing to turn.
void pushCatch(PartSpec& c, double dx, double dy, host::PartInfo info);
// The frame at (dx, dy) with its one rail under the dust cover.
void frameAt(DoubleActionPistol& g, double dx, double dy, std::string rail, host::PartInfo info);
// The back strap hung by its centre (its layers too) at (dx, dy), moved by its item's offsets
// or not.
void centredBackStrap(DoubleActionPistol& g, double dx, double dy, bool itemOffsets);

// A loaded-chamber indicator's branch: the part, then the indicator action's listener, so that
// the indicator follows the chamber (a rebuilt one replaces the listener).
Branch indicatorBranch(PartSpec spec);

// The gun's module data, with a branch for every category it knows.
GunLayout doubleActionPistolLayout(const DoubleActionPistol& gun);

}  // namespace layouts
