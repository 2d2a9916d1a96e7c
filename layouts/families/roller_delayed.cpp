/*
 * Fills in a rifle's data and turns such data into a table of part builders keyed by category.
 * g3a3() passes one record by reference through the fill functions, then sets its drawing order.
 * rollerDelayedLayout() reads a filled record, sets the branches, and last prunes them against
 * createPartsList, so a category needs both a branch and a list entry to be built.
 */
#include "layouts/families/roller_delayed.hpp"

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
    GunLayout l = layoutFrame(g, "roller_delayed");
    l.branches["bolt"] = boltBranch(g.bolt);
    l.branches["cocker"] = cockerBranch(g.cocker);
    l.branches["cockhandle"] = partBranch(g.cockhandle);
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["hammer"] = partBranch(g.hammer);
    l.branches["trigger"] = triggerBranch(g.trigger);
    l.branches["selector"] = selectorBranch(g.selector);
    // The touch area is optional and is dereferenced only when set; without one the catch is a
    // plain part.
    l.branches["magazinecatch"] =
        g.magazinecatchTouch ? withTouchArea(partBranch(g.magazinecatch), *g.magazinecatchTouch)
                             : partBranch(g.magazinecatch);
    l.branches["boltstop"] = partBranch(g.boltstop);
    if (g.belt)
        feedFromBelt(l, *g.belt);
    else
        l.branches["magazine"] = magazineBranch(g.magazine);
    l.branches["bipod"] = builtInBipodBranch(g.bipod);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo);
    // Runs after the named branches, so a body entry keyed "stock", say, would replace the stock
    // branch set above.
    for (const auto& [category, spec] : g.body) l.branches[category] = partBranch(spec);
    // A category the gun does not list (a member without the built-in bipod or the cocking
    // tube) has no branch, so a request for it builds nothing.
    std::erase_if(l.branches, [&](const auto& branch) {
        return std::find(g.createPartsList.begin(), g.createPartsList.end(), branch.first) ==
               g.createPartsList.end();
    });
    return l;
}

}  // namespace layouts
