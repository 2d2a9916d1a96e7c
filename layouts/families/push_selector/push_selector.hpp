// Builds aek971s (the template), an94 (a barrel group that slides back with the bolt, a burst of
// two, a drum rear sight) and asval (the suppressed rifle: an integral suppressor, a two-mode
// selector beside a safety lever).
//
// The rotating-bolt rifles with a push selector and a separate safety: a bolt worked by a fixed
// charging handle with the cocker riding in its own group, a hammer and a turning trigger
// group, a selector button that steps through its fire modes (drawn from a sprite, never
// turned) beside a safety of its own, a curved double-column magazine on a turning catch, a
// folding stock, a gas-tube cover that carries the accessories, and a leaf rear sight. They run
// the bipod rifles' frame, magazine column and accessory slots. A member is its template's data
// with differences.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/stock/params.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/near_image.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/rifle_frame.hpp"
#include "layouts/runtime/touch_area.hpp"

namespace layouts {

// The body here: hand guard, magazine well, mounter, gas-tube cover, rails, receivers,
// cleaning rod, grip, sights and the rear sight's base.
struct PushSelectorRifle : RifleFrame {
    PartSpec safety;
    // Set: the safety is a lever turned between its positions' angles, a new gun starting on
    // this position; unset: a button that each press moves on.
    std::optional<int> safetyLeverStartNo;
    // Set: a larger area over the selector's place that takes the finger for it, where the
    // button itself is too small to reach.
    std::optional<TouchAreaSpec> selectorTouch;
    // The body parts that lie over the trigger (a grip with its guard, a trigger assembly):
    // their stand-ins leave the guard's opening, so the trigger is seen through them.
    std::vector<std::string> overTrigger{"grip"};
};

// The pieces of the template, one job each; aek971s() runs them all in this order.
void pushSelectorLists(PushSelectorRifle& g);
void pushSelectorBolt(PushSelectorRifle& g);
void pushSelectorLockwork(PushSelectorRifle& g);
void pushSelectorControls(PushSelectorRifle& g);
void pushSelectorMagazine(PushSelectorRifle& g);
void pushSelectorBarrel(PushSelectorRifle& g);
void pushSelectorBody(PushSelectorRifle& g);
void pushSelectorStock(PushSelectorRifle& g);

// The restack order of the template, back to front.
RestackOrder pushSelectorRestack();

// The template gun every member starts from.
PushSelectorRifle aek971s();
// The suppressed member: the template with its differences.
PushSelectorRifle asval();
// The gun's module data, with a branch for every category it knows.
GunLayout pushSelectorLayout(const PushSelectorRifle& gun);

}  // namespace layouts
