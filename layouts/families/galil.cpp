/*
 * Fills one GalilRifle through the piece builders, then turns such a gun into a GunLayout that
 * maps each category name to the branch building it. The gun stays plain data until galilLayout
 * reads it, so a member changes fields first and asks for the layout last.
 */
#include "layouts/families/galil.hpp"

#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

GalilRifle galilar() {
    GalilRifle g;
    g.gun_id = "galilar";
    galilLists(g);
    galilBolt(g);
    galilFireControls(g);
    galilMagazine(g);
    galilBarrel(g);
    galilBody(g);
    galilStock(g);
    galilBipod(g);
    g.accessory.mountCategory = "mounter";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
    g.restack = galilRestack();
    return g;
}

GunLayout galilLayout(const GalilRifle& g) {
    GunLayout l = layoutFrame(g, "galil");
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
    l.branches["bipod"] = builtInBipodBranch(g.bipod);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo);
    // Runs after the named branches, so a body entry called "bolt", say, would replace the bolt's
    // branch.
    for (const auto& [category, spec] : g.body) l.branches[category] = partBranch(spec);
    // An empty handle adds no branch. The lambda keeps its own copy of the pieces, as it may run
    // after g is gone.
    if (!g.handle.empty())
        l.branches["handle"] = [pieces = g.handle](Build& b, host::Request& r) {
            for (const PartSpec& piece : pieces) buildPart(b, r, piece);
        };
    return l;
}

}  // namespace layouts
