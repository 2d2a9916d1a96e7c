#include "layouts/families/g36/g36.hpp"

#include <algorithm>
#include <utility>

namespace layouts {

G36Carbine g36c() {
    G36Carbine g;
    g.gun_id = "g36c";
    g36cLists(g);
    g36cAction(g);
    g36cFireControl(g);
    g36cBarrel(g);
    g36cBody(g);
    g36cMagazine(g);
    g36cStock(g);
    g36cAccessories(g);
    g.restack = g36cRestack();
    g.offsetRules = g36cStockOffsets();
    return g;
}

GunLayout g36Layout(const G36Carbine& g, std::string family) {
    GunLayout l = rifleFrameLayout(g, std::move(family));
    if (g.bipod) l.branches["bipod"] = builtInBipodBranch(*g.bipod);
    // A category the gun does not list has no branch, so a request for it builds nothing.
    std::erase_if(l.branches, [&](const auto& branch) {
        return std::find(g.createPartsList.begin(), g.createPartsList.end(), branch.first) ==
               g.createPartsList.end();
    });
    return l;
}

}  // namespace layouts
