// The template's drawing order, back to front: shadows, the flash and the waiting rounds, the
// far legs of the bipod and the stock behind everything, the bolt, magazine and action, the
// barrel group, the gas parts, the bipod's near legs, the lockwork, the receivers, grip, hand
// guard and controls, the accessory slots, and the handle, sights and touch areas on top.
#include "layouts/families/galil/galil.hpp"

namespace layouts {

RestackOrder galilRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "magwell_shadow",
                 "mounter_shadow", "frontsight_shadow", "gasblock_shadow", "receiverupper_shadow",
                 "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "rbase_shadow",
                 "grip_shadow", "stock_shadow", "stock_butt_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    raiseAll(o, {"bipod_foot_far2", "bipod_foot_far"});
    // The folding stock's frames span the receiver it folds along: it lies behind the whole
    // action, so that only the butt shows beyond it.
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever"});
    o.push_back(withLayers("stock_cheek"));
    raiseAll(o, {"bolt", "magazineGroup", "receiverinner"});
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup", "frontsight", "gasblock"});
    o.push_back(withLayers("gastube"));
    raiseAll(o, {"bipod", "bipod_foot2", "bipod_foot", "bipod_spring"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"hammer", "trigger", "trigger_center", "triggerGroup", "magazinecatch"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(raise("magwell"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(raise("boltstop"));
    o.push_back(withLayers("grip"));
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"mounter", "selector"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o,
             {"cockhandle", "rearsight", "rbase", "stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
