// Builds ar10por (the template, with a swinging handle and a bipod of its own), ar10sud (no bipod,
// a plain fixed handle, its own barrel and fore end) and c7a2 (no bipod, most of the mechanism set
// higher, a delta ring, a telescopic stock).
//
// The upper/lower-receiver rifles whose accessory slots take their scale from the fitted
// accessory, written on the second tuning's frame: a charging handle standing two of its widths
// to the right of the bolt's place (on ar10por a handle that swings out through five frames as
// it is drawn), a cocker standing straight above the bolt in a group hung by its top edge, a bolt
// stop shown pressed by its frame, a barrel group settled on a marker near the breech, a turning
// trigger group on a marker above the trigger, a lever through safe, single and full that starts
// on full and asks for the hammer on safe, a push magazine catch, a double-column magazine, a
// hand guard, front sight and grip that take the hand, a bottom rail filed by its place alone,
// accessories on the upper receiver and a stock built by the host; ar10por has a bipod of its
// own under the fore end. ar10por is the template; each member is its data with differences.
#pragma once

#include <optional>

#include "layouts/families/second_tuning/second_tuning.hpp"
#include "layouts/runtime/bipod_branch.hpp"

namespace layouts {

struct ScaledMountRifle : SecondTuningRifle {
    // Set: the gun lists "bipod" and builds this bipod of its own.
    std::optional<BuiltInBipodSpec> bipod;
};

// The template every member starts from.
ScaledMountRifle ar10por();
// The gun's module data: a branch for each category of its list, none for any other.
GunLayout scaledMountLayout(const ScaledMountRifle& gun);

// The template's restack order, back to front, with its mounter rule.
RestackOrder ar10porRestack();
// The mounter rule: a mounter whose own part id is "mounter02" is raised once more, over the
// upper receiver and under the lower one; a part of its line does not count.
RestackEntry mounterOverUpperReceiver();

}  // namespace layouts
