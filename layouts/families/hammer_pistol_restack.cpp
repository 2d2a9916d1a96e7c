#include "layouts/families/hammer_pistol.hpp"

namespace layouts {

RestackOrder cz75bRestack() {
    RestackOrder o;
    raiseAll(o, {"cockShadowGroup", "barrelShadowGroup", "hammer_shadow", "triggerShadowGroup",
                 "receiverlower_shadow", "magazine_shadow"});
    // Inside the shadow twins the shadows keep their parts' order, so that a part refitted and
    // put back leaves the picture as it was.
    raiseAll(o, {"cocker_shadow", "frontsight_shadow", "rearsight_shadow", "barrel_shadow",
                 "muzzle_shadow", "fireflash"});
    o.push_back(removeRounds());
    o.push_back(insertRounds());
    raiseAll(o, {"magazineGroup", "bolt", "barrel"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrel_center", "barrelGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup", "cockhandle"});
    o.push_back(withLayers("cocker"));
    raiseAll(o, {"frontsight", "rearsight", "cockerGroup"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(raise("magazinecatch"));
    o.push_back(withLayers("grip"));
    raiseAll(o, {"selector", "boltstop", "gripscrew", "mounter"});
    o.push_back(slots());
    o.push_back(frontSlots());
    o.push_back(raise("firepoint"));
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
