/*
 * Fills the template gun piece by piece, then turns a finished description into the branches that
 * build its parts. A member changes the value arx160() returns before it reaches
 * modularCarbineLayout, which only reads it.
 */
#include "layouts/families/modular_carbine/modular_carbine.hpp"

#include <algorithm>

#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/trigger_window.hpp"

namespace layouts {

ModularCarbine arx160() {
    ModularCarbine g;
    g.gun_id = "arx160";
    modularCarbineLists(g);
    modularCarbineAction(g);
    modularCarbineBarrel(g);
    modularCarbineBody(g);
    modularCarbineFireControl(g);
    modularCarbineMagazine(g);
    modularCarbineStock(g);
    modularCarbineAccessories(g);
    g.restack = modularCarbineRestack();
    return g;
}

GunLayout modularCarbineLayout(const ModularCarbine& g) {
    GunLayout l = rifleFrameLayout(g, "modular_carbine");
    l.placementRules = g.placementRules;
    // Each category here must also be in `body`, since at() throws otherwise.
    for (const auto& category : g.overTrigger)
        l.branches[category] = withTriggerWindow(g.body.at(category));
    if (g.bipod) l.branches["bipod"] = builtInBipodBranch(*g.bipod);
    // A category the gun does not list has no branch, so a request for it builds nothing.
    std::erase_if(l.branches, [&](const auto& branch) {
        // This runs last so it also filters the bipod: setting `bipod` without listing "bipod"
        // yields no branch.
        return std::find(g.createPartsList.begin(), g.createPartsList.end(), branch.first) ==
               g.createPartsList.end();
    });
    return l;
}

}  // namespace layouts
