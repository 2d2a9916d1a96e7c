// The lockwork of the rifles whose hammer turns on its own pivot, released by a short-pull
// trigger group turning about its marker, with a lever that a new gun finds on its third stop.
#pragma once

#include <vector>

#include "engine/geometry.hpp"
#include "host/records.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/rifle_frame.hpp"

namespace layouts {

// Where a gun's lockwork stands and how it moves; places are offsets from the screen centre.
struct ShortPullLockwork {
    engine::Point hammer;
    engine::Point hammerPivot;
    // The hammer is fully cocked at hammerFullDegree and stops at hammerEndDegree.
    double hammerFullDegree = 0, hammerEndDegree = 0;
    At trigger;
    engine::Point triggerMarker;
    engine::Point triggerHint;  // the trigger label's hint offset
    engine::Point selectorPivot{0.5, 0.5};
    At selector;
    double selectorSpeed = 0;
    std::vector<host::SelectorPosition> selectorStops;
    engine::Point selectorHint;  // the selector label's hint offset
};

// Fills the gun's hammer, trigger and selector. The hammer rests at 0, is half-cocked at 10 and
// falls at 13 without rebound, turned by the request's rotation; the selector locks at 0. No
// label is offered for customising.
void shortPullLockwork(RifleFrame& g, const ShortPullLockwork& lockwork);

}  // namespace layouts
