// The template's drawing order, back to front: shadows, the flash and the waiting rounds, the
// folding stock behind everything, the mounter, magazine and bolt, the action with the barrel
// group under the receivers, the receivers, grip, cover, rails and hand guard with the selector
// and safety over them, the accessory slots, and the handle, rear sight and touch areas on top.
#include "layouts/families/push_selector/push_selector.hpp"

namespace layouts {

RestackOrder pushSelectorRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "magwell_shadow",
                 "mounter_shadow", "frontsight_shadow", "cover_shadow", "unit_shadow",
                 "bottomrail_shadow", "receiverupper_shadow", "cockhandle_shadow",
                 "receiverlower_shadow", "magazine_shadow", "grip_shadow", "stock_shadow",
                 "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    // The folding stock's frames span the receiver it folds along: it lies behind the whole
    // action, so that only the butt shows beyond it.
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever"});
    o.push_back(withLayers("stock_cheek"));
    raiseAll(o, {"mounter", "magazineGroup", "receiverinner", "bolt"});
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup", "unit"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"frontsight", "rearsight_base", "hammer", "magazinecatch", "trigger",
                 "trigger_center", "triggerGroup"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("magwell"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(raise("boltstop"));
    o.push_back(withLayers("grip"));
    o.push_back(withLayers("cover"));
    o.push_back(raise("bottomrail"));
    o.push_back(withLayers("handguard"));
    // The selector's own touch area goes with it, over the receiver it lies on.
    raiseAll(o, {"siderail", "selector", "safety", "selector_touch"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "rearsight", "stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
