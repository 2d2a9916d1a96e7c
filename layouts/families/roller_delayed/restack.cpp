// The template's drawing order, back to front: shadows, the flash and the rounds, the action
// and barrel group, the lockwork, the receivers and stock, the bipod under the hand guard, the
// controls, the accessory slots, the touch areas and the handle; the stock tail comes last.
#include "layouts/families/roller_delayed/roller_delayed.hpp"

namespace layouts {

RestackOrder rollerDelayedRestack() {
    RestackOrder o;
    raiseAll(o,
             {"barrelShadowGroup", "receiverupper_shadow", "handguard_shadow", "cockhandle_shadow",
              "mounter_shadow", "receiverlower_shadow", "magazine_shadow", "grip_shadow",
              "stock_shadow", "stock_butt_shadow", "frontsight_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"magazineGroup", "receiverinner", "bolt"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"cocker", "cockerGroup", "hammer", "trigger", "trigger_center", "triggerGroup"});
    o.push_back(withLayers("cockingtube"));
    raiseAll(o, {"frontsight", "magazinecatch"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"stock_closed", "stock_opened"});
    for (const char* n : {"stock", "stock_butt", "stock_cheek"}) o.push_back(withLayers(n));
    raiseAll(o, {"cover", "bipod_foot_far2", "bipod_foot_far", "bipod_foot2", "bipod_foot", "bipod",
                 "bipod_spring"});
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"boltstop", "takedownlever"});
    o.push_back(withLayers("grip"));
    raiseAll(o, {"trigger_touch", "selector", "mounter"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"stock_touch", "stock_butt_touch", "stock_cheek_touch", "magazinecatch_touch",
                 "cockhandle", "firepoint"});
    o.push_back(slotLights());
    o.push_back(stock02Tail());
    return o;
}

}  // namespace layouts
