// A gun's layout as data: its category list, branches, sounds, effects and restack.
// The module that runs it is the same for every gun.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/family_mechanism.hpp"
#include "host/magazine_geometry.hpp"
#include "host/request.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/restack.hpp"

namespace layouts {

struct Build;

using Branch = std::function<void(Build&, host::Request&)>;

struct GunLayout {
    std::string gun_id, family;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;
    std::map<std::string, Branch> branches;  // one per category the gun knows
    // Categories the gun lists with nothing to draw: no branch; building one only has the host
    // clear it and finish.
    std::vector<std::string> partless;
    RestackOrder restack;
    std::vector<OffsetRule> offsetRules;
    // Parts placed and shown by the fitted parts, after the offset rules.
    std::vector<PlacementRule> placementRules;
    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
    // Each request ends with the host's finishing update (`updatePartsMisc`); false: the
    // restack follows the branch directly (the host still settles what every build tells it).
    bool finishingUpdate = true;
    // A stored magazine holds what its own part's item record says and nothing without one (a
    // belt): the pouch keeps such a magazine's rounds rather than trimming it to a default.
    bool magazineByOwnRecord = false;
    // The family's own mechanism, where it works apart from the self-loading one; empty: none.
    host::FamilyMechanismFactory mechanism;
    // Set: what the build does once every part is built, in place of the cartridge objects
    // (a revolver loads its cylinder).
    std::function<void(Build&)> loadOut;
    // Set: the family's last restack steps, after the order and the debug hooks.
    std::function<void(Build&)> restackFixups;
    // Set: while the user is at this tutorial step the default magazines are loaded again.
    std::optional<int> tutorialMagStep;
};

}  // namespace layouts
