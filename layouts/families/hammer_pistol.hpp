// The frame-lever hammer pistols: the striker slide pistols' slide assembly (an invisible
// carrier that a wide touch zone works, the slide group riding on it with the sights, a barrel
// that tilts over the first stretch of the slide's travel, the slide stop and the push catch)
// with an exposed hammer, a plain trigger group turning about its marker in double or single
// action, and a safety lever on the frame. A member is its template's data with differences.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/slide_group.hpp"

namespace layouts {

struct HammerPistol {
    std::string gun_id;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;

    PartSpec bolt, cockhandle, hammer, magazinecatch, boltstop;
    SlideSpec slide;
    BarrelSpec barrel;
    TriggerSpec trigger;
    SelectorSpec selector;
    MuzzleSpec muzzle;
    MagazineSpec magazine;
    AccessorySpec accessory;
    // The frame pieces and the parts riding on the slide, by category, each one description.
    std::map<std::string, PartSpec> body;

    RestackOrder restack;
    std::vector<OffsetRule> offsetRules;
    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
};

// The template gun every member starts from.
HammerPistol cz75b();

// The template's pieces, each filling its share of the gun's data.
void cz75bSlideAndBarrel(HammerPistol& g);
void cz75bHammerAndTrigger(HammerPistol& g);
void cz75bControls(HammerPistol& g);
void cz75bMagazine(HammerPistol& g);
void cz75bFrame(HammerPistol& g);
void cz75bAccessories(HammerPistol& g);
RestackOrder cz75bRestack();

// The gun's module data, with a branch for every category it knows.
GunLayout hammerPistolLayout(const HammerPistol& gun);

}  // namespace layouts
