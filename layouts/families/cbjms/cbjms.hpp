// Builds cbjms (the template) and bm12 (the bolt further forward with a longer stroke, a drawn
// hammer, a single-stage trigger, a magazine ahead of the grip, a fixed stock and foregrip).
//
// The closed submachine guns with a grip safety: a bolt drawn by a charging handle far behind
// it, a cocker group standing behind the bolt, an image-less hammer, a two-stage trigger that
// the grip safety frees, a two-frame push safety beside a selector that slides through safe,
// single and full, a bolt stop that turns but never holds the bolt open, an image-less push
// catch, a staggered double-column magazine, a barrel nut shown while no catalogue muzzle is
// fitted, a receiver drawn twice (its near wall over the moving parts), a telescopic stock and
// accessories on the mounter. A member is its template's data with differences: other places
// and angles, parts added to or taken from `body`, its own selector, catch and stock.
#pragma once

#include <optional>
#include <vector>

#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/restack.hpp"
#include "layouts/runtime/rifle_frame.hpp"
#include "layouts/runtime/touch_area.hpp"

namespace layouts {

struct GripSafetySmg : RifleFrame {
    // The separate push safety and the grip safety the hand presses.
    PartSpec safety, gripsafety;
    // Set: a larger area that takes the finger for the selector where the lever lies under
    // another control.
    std::optional<TouchAreaSpec> selectorTouch;
    // Parts shown or hidden by the fitted parts at every restack (the barrel nut).
    std::vector<PlacementRule> placementRules;
};

// The building steps of the template, one job each; cbjms() runs them all in this order.
void cbjmsLists(GripSafetySmg& g);
void cbjmsAction(GripSafetySmg& g);
void cbjmsBarrel(GripSafetySmg& g);
void cbjmsFireControl(GripSafetySmg& g);
void cbjmsMagazine(GripSafetySmg& g);
void cbjmsBody(GripSafetySmg& g);
void cbjmsFurniture(GripSafetySmg& g);

// The template's restack order, back to front.
RestackOrder cbjmsRestack();

// The template gun every member starts from.
GripSafetySmg cbjms();
// The gun's module data: a branch for each category of its list, none for any other.
GunLayout cbjmsLayout(const GripSafetySmg& gun);

}  // namespace layouts
