// The apc9 line's drawing order, back to front, with the members' differences: pieces a gun
// lacks drop out by its category list, the railed handguards lie under the small controls, and
// the fitted stock decides whether its pieces come over the body once more.
#include <algorithm>

#include "layouts/families/apc9/apc9.hpp"

namespace layouts {

RestackOrder apc9Restack(const Apc9Gun& g) {
    const Apc9RestackShape& shape = g.restackShape;
    auto has = [&](const char* category) {
        return std::find(g.createPartsList.begin(), g.createPartsList.end(), category) !=
               g.createPartsList.end();
    };
    RestackOrder o;
    // Raises the entry only on the guns whose list has the category.
    auto ifHas = [&](const char* category, RestackEntry e) {
        if (has(category)) o.push_back(std::move(e));
    };
    const char* closedPiece = shape.cheekPiece ? "stock_cheek" : "stock_closed";

    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "mounter_shadow",
                 "receiverupper_shadow"});
    ifHas("bottomrail", raise("bottomrail_shadow"));
    raiseAll(o, {"cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    ifHas("unit", raise("unit"));
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    o.push_back(shape.cheekPiece ? withLayers(closedPiece) : raise(closedPiece));
    raiseAll(o, {"stock_lever", "magazineGroup", "receiverinner", "bolt"});
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup"});
    ifHas("gasblock", raise("gasblock"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"hammer", "trigger", "trigger_center", "triggerGroup"});
    ifHas("bottomrail", raise("bottomrail"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("receiverlower"));
    if (shape.handguardUnderControls) o.push_back(withLayers("handguard"));
    ifHas("siderail", raise("siderail"));
    // On the stocks that wrap the body, the pieces come over the receivers and rails again,
    // the lever now under the butt.
    const RestackOrder overBody = {raise("stock_lever"), withLayers("stock_butt"),
                                   withLayers("stock"), raise("stock_closed")};
    if (shape.stockOverBodyWithoutRecord && shape.stockOverBodyFor.empty())
        o.push_back(ifFittedOrNone("stock", "", overBody));
    for (size_t i = 0; i < shape.stockOverBodyFor.size(); ++i) {
        const std::string& id = shape.stockOverBodyFor[i];
        o.push_back(i == 0 && shape.stockOverBodyWithoutRecord
                        ? ifFittedOrNone("stock", id, overBody)
                        : ifFitted("stock", id, overBody));
    }
    raiseAll(o, {"magazinecatch", "boltstop"});
    o.push_back(withLayers("grip"));
    raiseAll(o, {"selector", "mounter"});
    if (!shape.handguardUnderControls) o.push_back(withLayers("handguard"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "stock_touch", "stock_butt_touch"});
    if (shape.cheekPiece) o.push_back(raise("stock_cheek_touch"));
    o.push_back(raise("firepoint"));
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
