// fnmag's drawing order, back to front: the shadows, then the far bipod feet behind the belt, the
// feeder and the bolt, the barrel assembly with the heat shield in front of the barrel, the
// receivers, the feed cover's group under the receiver's near image, the small controls, the
// near bipod feet, the accessory slots and, frontmost, the carrying handle.
#include "layouts/families/fnmag/fnmag.hpp"

namespace layouts {

RestackOrder fnmagRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "feedcover_shadow",
                 "gastube_shadow", "feeder_shadow", "cover_shadow", "receiverupper_shadow",
                 "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "stock_shadow",
                 "stock_butt_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"bipod_foot_far2", "bipod_foot_far", "magazineGroup", "feeder", "receiverinner2",
                 "bolt"});
    o.push_back(withLayers("barrel"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o,
             {"barrelGroup", "hammer", "trigger", "trigger_center", "triggerGroup", "rearsight"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"receiverinner", "cocker", "cockerGroup"});
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever"});
    o.push_back(withLayers("feedcover"));
    raiseAll(o, {"feedcover_center", "mounter", "magazinecatch", "feedcoverGroup"});
    o.push_back(withLayers("receiverupper_near"));
    o.push_back(raise("frontsight"));
    o.push_back(withLayers("gastube"));
    raiseAll(o, {"barrelrelease", "boltstop", "grip", "handguard", "cover", "cockhandle",
                 "selector", "bipod", "bipod_foot2", "bipod_foot", "bipod_spring"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    o.push_back(raise("handle"));
    return o;
}

}  // namespace layouts
