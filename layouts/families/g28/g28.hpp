// Builds g28 (the template) and hk417 (the select-fire rifle: no trigger guard, a lever through
// safe, single and full, a telescopic stock, the barrel, trigger and front sight offered for
// customising).
//
// The large-frame upper/lower-receiver rifles of the hk417 line, written on the ia2 series'
// frame: a charging handle drawn behind the upper receiver that works a bolt with a cocker
// standing above it in its group, a bolt stop shown pressed by its frame, a barrel group settled
// on a marker at the breech (the barrel takes no option update), a turning trigger group, a lever
// selector, a push magazine catch, a staggered double-column magazine that leans from its first
// round, a front sight that folds to the left, accessories on the upper receiver and a stock
// built by the host. A member is its template's data with differences.
#pragma once

#include "layouts/families/ia2/ia2.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/restack.hpp"

namespace layouts {

struct G28Rifle : Ia2Rifle {
    // The steps every restack ends with, after the order, the debug hooks and the offset rules
    // (a butt sent back behind its group by the fitted stock).
    RestackOrder restackTail;
};

// The building steps of the template, one job each; g28() runs them all in this order.
void g28Lists(G28Rifle& g);
void g28Action(G28Rifle& g);
void g28Barrel(G28Rifle& g);
void g28FireControl(G28Rifle& g);
void g28Magazine(G28Rifle& g);
void g28Body(G28Rifle& g);
void g28Furniture(G28Rifle& g);

// The template's restack order, back to front.
RestackOrder g28Restack();

// The template gun every member starts from.
G28Rifle g28();
// The gun's module data: a branch for each category of its list, none for any other.
GunLayout g28Layout(const G28Rifle& gun);

}  // namespace layouts
