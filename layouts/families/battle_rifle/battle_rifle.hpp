// Builds as50 (the template: anti-materiel, a bolt that never stays open, a single-column magazine,
// a fixed stock) and fal (held open after the last round, a three-position lever, a double-column
// magazine, a carrying handle, a telescopic stock).
//
// The battle and anti-materiel rifles on the striker pistols' frame: a visible bolt drawn by a
// charging handle fixed to it, a cocker linked to the bolt in its own group, a still barrel, a
// hammer image, a single-action trigger anchored by its own branch, a lever selector, a stock
// the host builds from its parameters and a built-in bipod. The whole gun hangs 62 % across and
// 48 % down. A member is its template's data with differences.
#pragma once

#include <optional>

#include "layouts/runtime/bipod_branch.hpp"
#include "layouts/runtime/carrying_handle.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/restack.hpp"
#include "layouts/runtime/rifle_frame.hpp"
#include "layouts/runtime/touch_area.hpp"

namespace layouts {

// The body: receivers, hand guard, gas tube, barrel holder, mounter, under rail, takedown lever
// and grip, by category.
struct BattleRifle : RifleFrame {
    BuiltInBipodSpec bipod;
    // Set: the catch's larger touch area, made with the catch and taken off with it.
    std::optional<TouchAreaSpec> magazinecatchTouch;
    // Set: a carrying handle of frames ("handle").
    std::optional<CarryingHandleSpec> handle;
};

// The template: the anti-materiel rifle with no hold-open, a bolt 181 long in its stroke, a
// single-column magazine and its accessories on the mounter.
BattleRifle as50();
// The template's restack order: back to front, a sprite-handle accessory's slot under the
// magazine and its front image over every part but the near bipod legs and the controls.
RestackOrder as50Restack();
// The battle rifle: held open on a pushed-down stop, a three-position lever starting on full,
// a push catch, the upper receiver drawn twice, a sliding sight and a carrying handle.
BattleRifle fal();
// The gun's module data, with a branch for every category it knows.
GunLayout battleRifleLayout(const BattleRifle& gun);

}  // namespace layouts
