// The aug rifles' drawing order, back to front: shadows, the flash and the loose rounds, the
// magazine, bolt and mounter, the barrel and muzzle, the far barrel under the foregrip under the
// barrel group, the cocker, hammer and trigger, the receivers with the catch between them, the
// small controls with the safety over the selector that shares its point, the accessory slots,
// and the cocking handle over everything.
#include "layouts/families/aug/aug.hpp"

namespace layouts {

RestackOrder augRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "receiverupper_shadow",
                 "mounter_shadow", "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"magazineGroup", "bolt", "mounter"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelfar", "foregripGroup", "barrelGroup", "cocker", "cockerGroup", "hammer",
                 "trigger", "trigger_center", "triggerGroup"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(raise("magazinecatch"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"grip", "stock", "boltstop", "swivel", "selector", "safety"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
