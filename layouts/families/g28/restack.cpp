// The template's drawing order, back to front: the shadows, the slot shadows, the flash and the
// rounds, the magazine and the bolt, the front sight, the barrel group, the cocker group, the
// lockwork, the receivers, cover and trigger guard, the controls, the stock, the hand guard,
// the accessory slots, the handle, the stock's touch areas, the catch, the fire point and the
// slots' lights.
#include "layouts/families/g28/g28.hpp"

namespace layouts {

RestackOrder g28Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "cockShadowGroup", "handguard_shadow", "frontsight_shadow",
                 "receiverupper_shadow", "triggerguard_shadow", "cover_shadow", "cockhandle_shadow",
                 "receiverlower_shadow", "magazine_shadow", "grip_shadow", "stock_shadow",
                 "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"magazineGroup", "bolt", "frontsight"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "cocker", "cockerGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(raise("cover"));
    o.push_back(withLayers("triggerguard"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(raise("boltstop"));
    o.push_back(withLayers("grip"));
    o.push_back(raise("selector"));
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    o.push_back(withLayers("stock_cheek"));
    o.push_back(raise("stock_lever"));
    o.push_back(withLayers("handguard"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "stock_touch", "stock_butt_touch", "stock_cheek_touch",
                 "magazinecatch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
