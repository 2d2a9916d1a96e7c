// The template's drawing order, back to front: the shadows, the slot shadows, the flash and the
// rounds, the stock, the inner receiver, the magazine and the bolt, the barrel group, the
// lockwork, the receivers, hand guard, cover and rails, the cocker group and the controls, the
// accessory slots, the stock's touch areas, the fire point and the slots' lights.
#include "layouts/families/ia2/ia2.hpp"

namespace layouts {

RestackOrder ia2Restack() {
    RestackOrder o;
    raiseAll(
        o, {"barrelShadowGroup", "cockShadowGroup", "mounter_shadow", "handguard_shadow",
            "frontsight_shadow", "magwell_shadow", "cover_shadow", "gasblock_shadow",
            "receiverupper_shadow", "receiverlower_shadow", "bottomrail_shadow", "magazine_shadow",
            "grip_shadow", "foreend_shadow", "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever", "receiverinner", "magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "gasblock"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "swivel", "hammer", "trigger", "trigger_center", "triggerGroup",
                 "magazinecatch"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("magwell"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(raise("bottomrail"));
    o.push_back(withLayers("handguard"));
    o.push_back(withLayers("cover"));
    raiseAll(o, {"siderail", "rearsight"});
    o.push_back(withLayers("mounter"));
    raiseAll(o, {"cocker", "cockerGroup", "cockhandle", "boltstop"});
    o.push_back(withLayers("grip"));
    o.push_back(withLayers("foreend"));
    raiseAll(o, {"selector", "unit", "frontsight"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
