#include "layouts/families/g28/g28.hpp"

#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

G28Rifle g28() {
    G28Rifle g;
    g.gun_id = "g28";
    g28Lists(g);
    g28Action(g);
    g28Barrel(g);
    g28FireControl(g);
    g28Magazine(g);
    g28Body(g);
    g28Furniture(g);
    g.restack = g28Restack();
    return g;
}

GunLayout g28Layout(const G28Rifle& g) {
    // The frame's module data over the line's own lists; the stock is built from the layout's
    // parameters alone, whichever stock is fitted, its label where the gun puts it.
    GunLayout l = ia2Layout(g);
    l.family = "hk417_line";
    l.magazineByOwnRecord = g.magazine.ownRecordOnly;
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo);
    // Run after the order, the debug hooks and the offset rules.
    if (!g.restackTail.empty())
        l.restackFixups = [tail = g.restackTail](Build& b) { runOrder(b, tail); };
    return l;
}

}  // namespace layouts
