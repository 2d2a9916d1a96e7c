// The battle rifles' restack order, back to front: the shadows and the slot shadows, the
// mounter and the inner receiver under the magazine and the barrel group, the bolt and its
// cocker group over the barrel, the lockwork under the receivers and stock, the furniture over
// them, the accessory slots over the body, and over everything the near bipod legs, the
// charging handle, the takedown lever, the selector and the stock's touch areas.
#include "layouts/families/battle_rifle/battle_rifle.hpp"

namespace layouts {

RestackOrder as50Restack() {
    RestackOrder o;
    // The trigger's shadow twin is the host's group, raised by its own name.
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "stock_shadow",
                 "stock_butt_shadow", "cover_shadow", "gastube_shadow", "mounter_shadow",
                 "underrail_shadow", "receiverupper_shadow", "cockhandle_shadow",
                 "receiverlower_shadow", "magazine_shadow", "grip_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(withLayers("mounter"));
    o.push_back(raise("receiverinner"));
    // A sprite handle hangs under the magazine and the body; its front image comes later.
    o.push_back(familySlots("spritehandle"));
    o.push_back(insertRounds());
    o.push_back(raise("magazineGroup"));
    o.push_back(removeRounds());
    raiseAll(o, {"bipod_foot_far2", "bipod_foot_far"});
    o.push_back(withLayers("barrel"));
    raiseAll(o,
             {"barrel_center", "barrelGroup", "cover", "gastube", "bolt", "cocker", "cockerGroup"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"hammer", "trigger", "trigger_center", "triggerGroup", "magazinecatch"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_lever", "receivertrim", "underrail"});
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"bipod", "boltstop"});
    o.push_back(withLayers("grip"));
    o.push_back(slotsBut("spritehandle"));
    o.push_back(frontSlots());
    o.push_back(frontGroups());
    raiseAll(o, {"bipod_foot2", "bipod_foot", "bipod_spring", "cockhandle", "takedownlever",
                 "selector", "stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
