// Builds g3a3 (the template), hk33a2 (small calibre, a curved magazine), hk21 (the belt-fed machine
// gun), ak4c (railed, a tactical stock) and cetmel (a gas tube in place of the cocking tube, a
// hold-open after the last round, no bipod).
//
// The roller-delayed rifles: a bolt worked through a swinging charging handle far ahead of it on
// the cocking tube, a turning trigger group, a three-position lever that starts on full, a
// double-column magazine whose column bends near its end, a built-in bipod and a fixed stock.
// A member is its template's data with differences.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/stock/params.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/belt_feed.hpp"
#include "layouts/runtime/bipod_branch.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/rifle_frame.hpp"
#include "layouts/runtime/touch_area.hpp"

namespace layouts {

// The body here: receivers, hand guard, cover, cocking tube, mounter, front sight, takedown
// lever, grip.
struct RollerDelayedRifle : RifleFrame {
    // The catch's larger touch area; unset: the catch takes touches on its image alone.
    std::optional<TouchAreaSpec> magazinecatchTouch;
    // Set: the gun feeds from this belt and its can instead of the box magazine.
    std::optional<BeltSpec> belt;
    BuiltInBipodSpec bipod;
};

// The pieces of the template, one job each; g3a3() runs them all in this order.
void rollerDelayedLists(RollerDelayedRifle& g);
void rollerDelayedBolt(RollerDelayedRifle& g);
void rollerDelayedBarrel(RollerDelayedRifle& g);
void rollerDelayedTrigger(RollerDelayedRifle& g);
void rollerDelayedMagazine(RollerDelayedRifle& g);
void rollerDelayedBody(RollerDelayedRifle& g);
void rollerDelayedStock(RollerDelayedRifle& g);
void rollerDelayedBipod(RollerDelayedRifle& g);
void rollerDelayedAccessories(RollerDelayedRifle& g);

// The restack order of the template: back to front, the stock tail at its end.
RestackOrder rollerDelayedRestack();
// The stock tail: with "stock02" or a variant of it fitted, the stock's pieces are raised again
// so that the stock image lies above its butt and cheek piece.
RestackEntry stock02Tail();

// The template gun every member starts from.
RollerDelayedRifle g3a3();
// The belt-fed machine gun of the family.
RollerDelayedRifle hk21();
// The members that are the template's data with differences.
RollerDelayedRifle hk33a2();
RollerDelayedRifle ak4c();
RollerDelayedRifle cetmel();
// The gun's module data, with a branch for every category it knows.
GunLayout rollerDelayedLayout(const RollerDelayedRifle& gun);

}  // namespace layouts
