/*
 * Assembles the template gun from its building steps, then turns a gun of this family into module
 * data by adding its own controls to the shared rifle frame's layout.
 */
#include "layouts/families/cbjms/cbjms.hpp"

#include <algorithm>

#include "layouts/runtime/push_controls.hpp"

namespace layouts {

GripSafetySmg cbjms() {
    GripSafetySmg g;
    g.gun_id = "cbjms";
    cbjmsLists(g);
    cbjmsAction(g);
    cbjmsBarrel(g);
    cbjmsFireControl(g);
    cbjmsMagazine(g);
    cbjmsBody(g);
    cbjmsFurniture(g);
    // Assigns the whole order, so steps appended to g.restack before this are lost.
    g.restack = cbjmsRestack();
    return g;
}

GunLayout cbjmsLayout(const GripSafetySmg& g) {
    GunLayout l = rifleFrameLayout(g, "grip_safety_smg");
    l.placementRules = g.placementRules;
    l.magazineByOwnRecord = g.magazine.ownRecordOnly;
    if (g.selectorTouch)
        l.branches["selector"] = withTouchArea(selectorBranch(g.selector), *g.selectorTouch);
    l.branches["safety"] = pushSafetyBranch(g.safety);
    l.branches["gripsafety"] = partBranch(g.gripsafety);
    // A category the gun does not list has no branch, so a request for it builds nothing.
    std::erase_if(l.branches, [&](const auto& branch) {
        // Runs after the branches above are set regardless of the list; dropping "safety" from
        // createPartsList therefore removes its branch too.
        return std::find(g.createPartsList.begin(), g.createPartsList.end(), branch.first) ==
               g.createPartsList.end();
    });
    return l;
}

}  // namespace layouts
