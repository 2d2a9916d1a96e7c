#include "layouts/families/ia2/ia2.hpp"

#include <algorithm>

#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

Ia2Rifle ia2() {
    Ia2Rifle g;
    g.gun_id = "ia2";
    ia2Lists(g);
    ia2Action(g);
    ia2Barrel(g);
    ia2FireControl(g);
    ia2Magazine(g);
    ia2Body(g);
    ia2Furniture(g);
    g.restack = ia2Restack();
    return g;
}

GunLayout ia2Layout(const Ia2Rifle& g) {
    GunLayout l = rifleFrameLayout(g, "ia2_series");
    l.placementRules = g.placementRules;
    // The label of the stock stands in one place whichever stock is fitted; the stock itself
    // stays where the parameters put it.
    StockFromItem fromItem;
    fromItem.infoLessItemOffsets = true;
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo, fromItem);
    // A category the gun does not list has no branch, so a request for it builds nothing
    // ("bipod" is listed without one: bipods come as accessories).
    std::erase_if(l.branches, [&](const auto& branch) {
        return std::find(g.createPartsList.begin(), g.createPartsList.end(), branch.first) ==
               g.createPartsList.end();
    });
    // A listed category without a branch has nothing to draw.
    for (const auto& category : g.createPartsList)
        if (category != "accessory" && !l.branches.count(category)) l.partless.push_back(category);
    return l;
}

}  // namespace layouts
