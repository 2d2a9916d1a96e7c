// The template's drawing order, back to front: shadows, the flash and the inserted rounds, the
// stock pieces, the mounter low under the magazine, the cleaning rod, the inner receiver and the
// bolt, the cocker and the barrel group, the front sight and the lockwork, the receivers and
// magazine well, the grip and gas-tube cover, the rear-sight base, the lower receiver's near
// wall, the hand guard, side rail and lever, the accessory slots, the rear sight, the handle,
// the stock's touch areas and the fire point.
#include "layouts/families/ak12_series/ak12_series.hpp"

namespace layouts {

RestackOrder ak203Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "magwell_shadow",
                 "mounter_shadow", "frontsight_shadow", "cover_shadow", "receiverupper_shadow",
                 "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever", "mounter", "magazineGroup", "guide",
                 "receiverinner", "bolt"});
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup"});
    o.push_back(withLayers("muzzle"));
    raiseAll(
        o, {"frontsight", "hammer", "trigger", "trigger_center", "triggerGroup", "magazinecatch"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("magwell"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(raise("boltstop"));
    o.push_back(withLayers("grip"));
    o.push_back(withLayers("cover"));
    o.push_back(raise("rearsight_base"));
    o.push_back(withLayers("receiverlower_near"));
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"siderail", "selector"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"rearsight", "cockhandle", "stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
