// The template's drawing order, back to front: shadows, the flash and the rounds, the stock
// pieces, the magazine, the action and barrel group, the lockwork, the receivers and hand guard,
// the controls, the accessory slots, the stock's touch areas, the handle and the fire point.
// The grip is an unseen touch area and casts no shadow, so the order names none for it.
#include "layouts/families/modular_carbine/modular_carbine.hpp"

namespace layouts {

RestackOrder modularCarbineRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "receiverupper_shadow",
                 "handguard_shadow", "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow",
                 "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    // The stock's pieces come up with their colour-pattern layers over them.
    o.push_back(raise("stock_closed"));
    o.push_back(withLayers("stock_butt"));
    o.push_back(raise("stock_opened"));
    o.push_back(withLayers("stock"));
    raiseAll(o, {"magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "cocker", "cockerGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"boltstop", "grip", "selector", "magazinecatch"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"stock_touch", "stock_butt_touch", "cockhandle", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
