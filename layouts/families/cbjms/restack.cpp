// The template's drawing order, back to front: the shadows, the slot shadows, the flash and the
// rounds, the stock, the magazine and the bolt, the barrel group, the cocker group and the
// lockwork, the receivers, mounter, barrel nut and foregrip, the grip safety and the controls,
// the receiver's near wall, the side rail, the grip and catch, the accessory slots, the stock's
// touch areas, the fire point and the slots' lights.
#include "layouts/families/cbjms/cbjms.hpp"

namespace layouts {

RestackOrder cbjmsRestack() {
    RestackOrder o;
    raiseAll(o,
             {"barrelShadowGroup", "triggerShadowGroup", "barrelnut_shadow", "cover_shadow",
              "mounter_shadow", "receiverupper_shadow", "cockhandle_shadow", "receiverlower_shadow",
              "magazine_shadow", "gripsafety_shadow", "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"stock", "stock_closed", "magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"cocker", "cockerGroup", "hammer", "trigger", "trigger_center", "triggerGroup"});
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"cockhandle", "mounter"});
    o.push_back(withLayers("barrelnut"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("cover"));
    raiseAll(o, {"gripscrew"});
    o.push_back(withLayers("gripsafety"));
    raiseAll(o, {"selector", "safety", "selector_touch", "stock_butt", "stock_lever"});
    o.push_back(withLayers("receiverupper_near"));
    raiseAll(o, {"siderail", "boltstop"});
    o.push_back(withLayers("grip"));
    raiseAll(o, {"magazinecatch"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
