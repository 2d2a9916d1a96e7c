// Builds arx160 (the template); acr and hk433 (a drawn cocker that stays put ahead of the bolt,
// hk433's handle swinging out far ahead); cz805 (a burst of two, a magazine well); cz806 (a fixed
// handle 76 ahead, two bolt stops) and cz806nt (cz806 with shorter rounds); br18 (a bullpup); gm6
// (a recoiling-barrel bullpup drawn from the right, with a bipod).
//
// The modular carbines: a bolt drawn by a handle fixed to it (or swinging on it), an invisible
// cocker riding the bolt far ahead in its group, a barrel group settled on a marker at the
// breech, a turning trigger group, a three-position lever that starts on full, a pushed magazine
// catch, a bolt stop pushed along y (or shown by its frame), a curved double-column magazine, a
// folding and telescoping butt stock, and accessories on the upper receiver's rails. A member is
// its template's data with differences: other positions and values, categories of its own in
// `body` (with their place in the list and the order) and rules of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "layouts/runtime/bipod_branch.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/restack.hpp"
#include "layouts/runtime/rifle_frame.hpp"

namespace layouts {

struct ModularCarbine : RifleFrame {
    // Parts placed and shown by the fitted parts, after the offset rules.
    std::vector<PlacementRule> placementRules;
    // Body parts drawn over the trigger whose art leaves the guard's opening: their stand-ins get
    // the opening cut through them.
    std::vector<std::string> overTrigger{};
    // Set: the gun has a bipod built into it, the "bipod" category.
    std::optional<BuiltInBipodSpec> bipod{};
};

// The pieces of the template, one job each; arx160() runs them all in this order.
void modularCarbineLists(ModularCarbine& g);
void modularCarbineAction(ModularCarbine& g);
void modularCarbineBarrel(ModularCarbine& g);
void modularCarbineBody(ModularCarbine& g);
void modularCarbineFireControl(ModularCarbine& g);
void modularCarbineMagazine(ModularCarbine& g);
void modularCarbineStock(ModularCarbine& g);
void modularCarbineAccessories(ModularCarbine& g);

// The template's restack order, back to front.
RestackOrder modularCarbineRestack();

// The template gun every member starts from.
ModularCarbine arx160();
// The gun's module data: a branch for each category of its list, none for any other.
GunLayout modularCarbineLayout(const ModularCarbine& gun);

}  // namespace layouts
