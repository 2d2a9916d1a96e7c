/*
 * Turns a filled rifle frame into a gun layout by giving each part description a branch under its
 * category. Branches are stored by key, so a later assignment replaces an earlier one, and the
 * order of the steps decides which branch a category ends up with.
 */
#include "layouts/runtime/rifle_frame.hpp"

#include <utility>

#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

GunLayout rifleFrameLayout(const RifleFrame& g, std::string family) {
    GunLayout l = layoutFrame(g, std::move(family));
    l.branches["bolt"] = boltBranch(g.bolt);
    l.branches["cocker"] = cockerBranch(g.cocker);
    l.branches["cockhandle"] = partBranch(g.cockhandle);
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["hammer"] = partBranch(g.hammer);
    l.branches["trigger"] = triggerBranch(g.trigger);
    l.branches["selector"] = selectorBranch(g.selector);
    l.branches["magazinecatch"] = partBranch(g.magazinecatch);
    l.branches["boltstop"] = partBranch(g.boltstop);
    l.branches["magazine"] = magazineBranch(g.magazine);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo);
    // A body category that repeats a key set above takes that branch over.
    for (const auto& [category, spec] : g.body) l.branches[category] = partBranch(spec);
    // Must follow the body loop, since it replaces the plain branch with one that also draws the
    // near image. A near image without a body part of its category adds nothing.
    for (const auto& [category, near] : g.nearImages)
        if (auto body = g.body.find(category); body != g.body.end())
            l.branches[category] = upperWithNearBranch(body->second, near);
    return l;
}

}  // namespace layouts
