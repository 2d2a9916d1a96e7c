// The template's drawing order, back to front: shadows, the flash and the rounds, the stock
// pieces, the magazine, the bolt and cocker, the barrel group, the lockwork and controls, the
// receivers, grip, lever, mounter and hand guard, the accessory slots, the handle, the stock's
// touch areas and the fire point; then the stock rule's tail.
#include "layouts/families/g36/g36.hpp"

namespace layouts {

RestackOrder g36cRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "mounter_shadow",
                 "receiverupper_shadow", "cockhandle_shadow", "receiverlower_shadow",
                 "magazine_shadow", "grip_shadow", "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever", "magazineGroup", "bolt"});
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o,
             {"hammer", "trigger", "trigger_center", "triggerGroup", "magazinecatch", "boltstop"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"grip", "selector", "mounter"});
    o.push_back(withLayers("handguard"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    o.push_back(g36cStockToBack());
    return o;
}

RestackEntry g36cStockToBack() {
    // Sent to the back one after the other, so the last one sent stands furthest back: the butt,
    // its layers 1 to 3, the stock, its layers 1 to 3. A piece the fitted stock did not make is
    // passed over. A stock of the "stock02" kind keeps the order as it is.
    RestackOrder back;
    for (const char* piece : {"stock", "stock_butt"}) {
        for (int i = 3; i >= 1; --i)
            back.push_back(toBack(std::string(piece) + "_layer" + std::to_string(i)));
        back.push_back(toBack(piece));
    }
    return firstFitted({ifFitted("stock", "stock02", {}), ifFitted("stock", "stock03", back)});
}

std::vector<OffsetRule> g36cStockOffsets() {
    OffsetRule r;
    r.category = "stock";
    r.defaultX = 500;
    r.matches = {{{"stock02"}, 130, std::nullopt}, {{"stock03"}, 130, std::nullopt}};
    return {r};
}

}  // namespace layouts
