// Builds cz75b (the template), cz75sp01 (a railed frame with a tactical block), cz97b (larger
// calibre, a bushing and plug), brenten (the large 10 mm frame), automag1 (a long barrel, a drawn
// bolt, single action), 57mk3 (a hidden hammer, a barrel that does not tilt, small bottle-necked
// rounds) and its twin fiveseven (a shorter slide travel, most controls customisable).
//
// The frame-lever hammer pistols: the striker slide pistols' slide assembly (an invisible
// carrier that a wide touch zone works, the slide group riding on it with the sights, a barrel
// that tilts over the first stretch of the slide's travel, the slide stop and the push catch)
// with an exposed hammer, a plain trigger group turning about its marker in double or single
// action, and a safety lever on the frame. A member is its template's data with differences.
#pragma once

#include <string>
#include <vector>

#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

// The lockwork: a plain trigger group turning about its marker.
struct HammerPistol : SlideAssembly {
    TriggerSpec trigger;
    // The frame is drawn twice: its near image lies over the parts moving inside it.
    bool frameNearImage = false;
};

// The template gun every member starts from.
HammerPistol cz75b();

// A part riding in the slide group, placed from the slide image and known by its category.
PartSpec slideRider(const char* category, double dx, double dy, host::PartInfo info);

// The template's pieces, each filling its share of the gun's data.
void cz75bSlideAndBarrel(HammerPistol& g);
void cz75bHammerAndTrigger(HammerPistol& g);
void cz75bControls(HammerPistol& g);
void cz75bMagazine(HammerPistol& g);
void cz75bFrame(HammerPistol& g);
void cz75bAccessories(HammerPistol& g);
RestackOrder cz75bRestack();
// The whole restack of a pistol built on this slide: the shadows in the given order, the
// shadows inside the shadow twins and the muzzle flash, the gun's own order, then the accessory
// slots, the fire point and the slots' lights.
RestackOrder pistolRestack(const std::vector<std::string>& shadows, const RestackOrder& own);

// The gun's module data, with a branch for every category it knows.
GunLayout hammerPistolLayout(const HammerPistol& gun);

}  // namespace layouts
