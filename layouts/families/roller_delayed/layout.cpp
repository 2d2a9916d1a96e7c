#include "layouts/families/roller_delayed/roller_delayed.hpp"

#include <algorithm>

#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

RollerDelayedRifle g3a3() {
    RollerDelayedRifle g;
    g.gun_id = "g3a3";
    rollerDelayedLists(g);
    rollerDelayedBolt(g);
    rollerDelayedBarrel(g);
    rollerDelayedTrigger(g);
    rollerDelayedMagazine(g);
    rollerDelayedBody(g);
    rollerDelayedStock(g);
    rollerDelayedBipod(g);
    rollerDelayedAccessories(g);
    g.restack = rollerDelayedRestack();
    return g;
}

GunLayout rollerDelayedLayout(const RollerDelayedRifle& g) {
    GunLayout l = rifleFrameLayout(g, "roller_delayed");
    if (g.magazinecatchTouch)
        l.branches["magazinecatch"] =
            withTouchArea(partBranch(g.magazinecatch), *g.magazinecatchTouch);
    if (g.belt) {
        l.branches.erase("magazine");
        feedFromBelt(l, *g.belt);
    }
    l.branches["bipod"] = builtInBipodBranch(g.bipod);
    // A category the gun does not list (a member without the built-in bipod or the cocking
    // tube) has no branch, so a request for it builds nothing.
    std::erase_if(l.branches, [&](const auto& branch) {
        return std::find(g.createPartsList.begin(), g.createPartsList.end(), branch.first) ==
               g.createPartsList.end();
    });
    return l;
}

}  // namespace layouts
