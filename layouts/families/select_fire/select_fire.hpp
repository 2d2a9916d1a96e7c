// Builds ar7090 (the template, with a dust cover, side rail and bipod) and fnc (a dust plate
// instead, a bolt that never holds open, a push selector stepping full, burst, single and safe, a
// folding stock).
//
// The right-side-view select-fire rifles, written on the second-tuning frame: a charging handle
// fixed to the bolt, a cocker riding the bolt, a bolt drawn only so far on safe, a trigger group
// whose hammer is held on safe, a four-position selector with a three-round burst, a sliding
// dust cover or a dust plate opened by the bolt, accessories on the hand guard and a stock built
// by the host. The cases and their smoke fly out on the near side, under the muzzle effects, and
// a case is thrown forward and up. A request ends without the host's finishing update: the
// restack, or the raising of the front slots, follows the branch directly. ar7090 is the
// template; fnc is its data with differences.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "layouts/families/second_tuning/second_tuning.hpp"
#include "layouts/runtime/bipod_branch.hpp"
#include "layouts/runtime/touch_area.hpp"

namespace layouts {

// Which identity fields a part keeps of those its branch files (the request's category and part
// id): the gun gives a few parts both, some only the part id, many neither. The host removes a
// part by the ownership registry whatever it carries.
struct KeptIdentity {
    bool category = false, parts_id = false;
};

struct SelectFireRifle : SecondTuningRifle {
    // By category: the identity fields the part of that name keeps; a category not listed keeps
    // both.
    std::map<std::string, KeptIdentity> identities;
    // Set: the built-in bipod under the fore-end.
    std::optional<BuiltInBipodSpec> bipod;
    // Set: an area that takes the finger for a selector too small to touch.
    std::optional<TouchAreaSpec> selectorTouch;
};

// The branch, after which the object named as its category keeps only the identity fields
// given.
Branch keepingIdentity(Branch branch, std::string category, KeptIdentity kept);

// The steps every order of the family takes alike: the slot shadows, the flash and the rounds
// to be loaded; the bolt and the cocker over the inner receiver and the magazine, then the gas
// tube, the barrel group and the muzzle; and at the end the slots, the front slots again, the
// objects `over` them and the slots' lights.
void slotShadowsFlashAndRounds(RestackOrder& o);
void boltAndBarrelGroup(RestackOrder& o);
void slotsThen(RestackOrder& o, std::initializer_list<const char*> over);

// The template every member starts from.
SelectFireRifle ar7090();
// The template's restack order, back to front.
RestackOrder ar7090Restack();
// The gun's module data: a branch for each category of its list, none for any other.
GunLayout selectFireLayout(const SelectFireRifle& gun);

}  // namespace layouts
