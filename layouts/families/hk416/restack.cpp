// The hk416 line's drawing order, back to front, with the members' differences: pieces a gun
// lacks drop out by its category list, the release lever's place, the front sight's shadow,
// and the stock pieces raised by the fitted stock.
#include <algorithm>

#include "layouts/families/hk416/hk416.hpp"

namespace layouts {

RestackOrder hk416Restack(const Hk416Rifle& g) {
    const Hk416RestackShape& shape = g.restackShape;
    auto has = [&](const char* category) {
        return std::find(g.createPartsList.begin(), g.createPartsList.end(), category) !=
               g.createPartsList.end();
    };
    RestackOrder o;
    // Raises the entry only on the guns whose list has the category.
    auto ifHas = [&](const char* category, RestackEntry e) {
        if (has(category)) o.push_back(std::move(e));
    };

    raiseAll(o, {"barrelShadowGroup", "cockShadowGroup", "handguard_shadow"});
    if (shape.frontsightShadow) o.push_back(raise("frontsight_shadow"));
    ifHas("extention", raise("extention_shadow"));
    raiseAll(o, {"triggerShadowGroup", "triggerguard_shadow", "receiverupper_shadow"});
    ifHas("gasblock", raise("gasblock_shadow"));
    raiseAll(o, {"cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    o.push_back(raise("barrelGroup"));
    ifHas("gasblock", raise("gasblock"));
    raiseAll(o, {"frontsight", "cocker", "cockerGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup"});
    ifHas("extention", raise("extention"));
    for (const char* n : {"receiverupper", "triggerguard", "receiverlower"})
        o.push_back(withLayers(n));
    o.push_back(raise("boltstop"));
    o.push_back(withLayers("grip"));
    o.push_back(raise("selector"));
    if (shape.leverBeforeButt) o.push_back(raise("stock_lever"));
    for (const char* n : {"stock_butt", "stock", "stock_cheek"}) o.push_back(withLayers(n));
    if (!shape.leverBeforeButt) o.push_back(raise("stock_lever"));
    ifHas("cover", raise("cover"));
    o.push_back(withLayers("handguard"));
    ifHas("siderail", raise("siderail"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "stock_touch", "stock_butt_touch", "stock_cheek_touch",
                 "magazinecatch", "firepoint"});
    // The monopod shows over the stock only on its own stock line (or the default stock).
    if (shape.monopodFor)
        o.push_back(ifFittedOrNone("stock", *shape.monopodFor, {raise("stock_monopod")}));
    o.push_back(slotLights());
    // On the stocks whose butt covers the body, the butt goes over everything.
    for (const auto& id : shape.buttLastFor)
        o.push_back(ifFitted("stock", id, {withLayers("stock_butt")}));
    return o;
}

}  // namespace layouts
