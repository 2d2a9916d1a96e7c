// The belt-fed pair's drawing order, back to front. The far bipod legs and the yoke they hang in
// lie behind the belt, the bolt and the barrel; the near legs and spring over the receivers and
// the controls on them, under the hand guard. The order also names pieces of the categories the
// guns list without drawing (mounter, swivel, barrel release, second inner receiver); absent,
// they are passed over.
#include "layouts/families/evolys/evolys.hpp"

namespace layouts {

RestackOrder evolysRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "mounter_shadow",
                 "receiverupper_shadow", "cockhandle_shadow", "receiverlower_shadow",
                 "magazine_shadow", "stock_shadow", "stock_butt_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(
        o, {"bipod_yoke", "bipod_foot_far2", "bipod_foot_far", "magazineGroup", "swivel", "bolt"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrelGroup", "gastube"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"hammer", "trigger", "trigger_center", "triggerGroup", "barrelrelease"});
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever", "stock_rest"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverupper"));
    raiseAll(o,
             {"grip", "receiverinner", "receiverinner2", "cocker", "cockerGroup", "mounter",
              "magazinecatch", "boltstop", "bipod", "bipod_spring", "bipod_foot2", "bipod_foot"});
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"siderail", "cockhandle", "selector"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"barrelrelease_touch", "stock_touch", "stock_butt_touch", "stock_rest_touch",
                 "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
