// f2000's drawing order, back to front: shadows, the flash and the loose rounds, the far inner
// receiver, the magazine and bolt, the barrel and muzzle under the rear sight and the upper
// receiver, the small parts on the barrel, the cocker, hammer, unit and trigger, the inner
// receiver and the upper receiver's near image over them, the catch, the lower receiver, the
// port cover, the touch points, the hand guard, the selector disc, the accessory slots, and the
// charging handle over its own shadow and everything else.
#include "layouts/families/f2000/f2000.hpp"

namespace layouts {

RestackOrder f2000Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "receiverupper_shadow",
                 "handguard_shadow", "port_shadow", "bayonet_shadow", "receiverlower_shadow",
                 "magazine_shadow", "rearsight_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"receiverinner2", "magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    o.push_back(raise("rearsight"));
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"barrelGroup", "switch", "bayonet", "gasport", "cocker", "cockerGroup", "hammer",
                 "unit", "trigger", "trigger_center", "triggerGroup", "receiverinner"});
    o.push_back(withLayers("receiverupper_near"));
    o.push_back(raise("magazinecatch"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("port"));
    raiseAll(o, {"grip", "stock", "boltstop"});
    o.push_back(withLayers("handguard"));
    o.push_back(raise("selector"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle_shadow", "cockhandle", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
