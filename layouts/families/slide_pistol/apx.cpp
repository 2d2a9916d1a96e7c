// The double-action striker pistols' restack order. Against the g17's: the shadows of the slide
// and barrel twins, the frame, the magazine and the grip panel lead, the spring guide lies right
// over the carrier, the striker under the trigger group, the frame unit between the trigger
// group and the slide's touch zone, and the takedown lever among the frame controls.
#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

RestackOrder apxRestack() {
    RestackOrder o;
    raiseAll(o, {"cockShadowGroup", "barrelShadowGroup", "triggerShadowGroup",
                 "receiverlower_shadow", "magazine_shadow", "backstrap_shadow", "fireflash"});
    // Inside the shadow twins the shadows keep their parts' order, so that a part refitted and
    // put back leaves its twin as it was.
    raiseAll(o, {"barrel_shadow", "muzzle_shadow", "triggersafety_shadow", "trigger_shadow",
                 "cocker_shadow", "frontsight_shadow", "rearsight_shadow"});
    o.push_back(removeRounds());
    o.push_back(insertRounds());
    raiseAll(o, {"magazineGroup", "bolt", "guide", "barrel"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrel_center", "barrelGroup", "hammer", "triggersafety", "trigger",
                 "trigger_center", "triggerGroup", "unit", "cockhandle"});
    o.push_back(withLayers("cocker"));
    raiseAll(o, {"frontsight", "rearsight", "cockerGroup"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("backstrap"));
    raiseAll(o, {"magazinecatch", "grip", "selector", "takedownlever", "boltstop", "mounter"});
    o.push_back(slots());
    o.push_back(frontSlots());
    o.push_back(raise("firepoint"));
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
