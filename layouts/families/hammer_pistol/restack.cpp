/*
 * Builds the template's restack as a list of steps whose order matters. cz75bRestack lists the
 * pistol's own steps and hands them to pistolRestack, which puts the shadow steps before them and
 * the accessory steps after. Both only append, so the order of the statements is the order of the
 * steps.
 */
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"

namespace layouts {

RestackOrder pistolRestack(const std::vector<std::string>& shadows, const RestackOrder& own) {
    RestackOrder o;
    for (const std::string& s : shadows) o.push_back(raise(s));
    // Inside the shadow twins the shadows keep their parts' order, so that a part refitted and
    // put back leaves the picture as it was.
    raiseAll(o, {"cocker_shadow", "frontsight_shadow", "rearsight_shadow", "barrel_shadow",
                 "muzzle_shadow", "fireflash"});
    // The gun's own steps are copied in unchanged; an empty list adds nothing here.
    o.insert(o.end(), own.begin(), own.end());
    o.push_back(slots());
    o.push_back(frontSlots());
    o.push_back(raise("firepoint"));
    o.push_back(slotLights());
    return o;
}

RestackOrder cz75bRestack() {
    RestackOrder o;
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
    // Though removeRounds was pushed first above, in the finished list it follows the six shadows
    // named here and the fixed run ending in fireflash.
    return pistolRestack({"cockShadowGroup", "barrelShadowGroup", "hammer_shadow",
                          "triggerShadowGroup", "receiverlower_shadow", "magazine_shadow"},
                         o);
}

}  // namespace layouts
