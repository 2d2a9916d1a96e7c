/*
 * Builds two lists from one SlideRestackShape: the order in which a slide pistol's parts are
 * raised, and its debug transparency rows. In the order a later entry ends up over the earlier
 * ones, so the shadows come first and the slot lights last. Each flag moves, adds or drops entries
 * at fixed points.
 */
#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

RestackOrder slidePistolRestack(const SlideRestackShape& shape) {
    RestackOrder o;
    raiseAll(o, {"cockShadowGroup", "barrelShadowGroup", "triggerShadowGroup",
                 "receiverlower_shadow", "magazine_shadow"});
    // Inside the shadow twins the shadows keep their parts' order.
    raiseAll(o, {"frontsight_shadow", "cocker_shadow", "rearsight_shadow", "triggersafety_shadow",
                 "trigger_shadow", "fireflash"});
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"magazineGroup", "bolt"});
    o.push_back(shape.barrelLayers ? withLayers("barrel") : raise("barrel"));
    raiseAll(o, {"barrel_center"});
    o.push_back(withLayers("muzzle"));
    o.push_back(raise("barrelGroup"));
    // The striker is raised once in either case: here it ends up under the trigger group, further
    // down it lies over the slide group.
    if (shape.strikerBehindTrigger) o.push_back(raise("hammer"));
    raiseAll(o, {"triggersafety", "trigger", "trigger_center", "triggerGroup", "guide",
                 "cockhandle", "receiverlower_flame", "frontsight"});
    o.push_back(withLayers("cocker"));
    raiseAll(o, {"rearsight", "cockerGroup"});
    if (!shape.strikerBehindTrigger) o.push_back(raise("hammer"));
    o.push_back(withLayers("receiverlower"));
    // Called once, at one of two places. With catchOverSlots the catch is left out here and raised
    // after the slots, so it never appears twice.
    auto controls = [&] {
        if (!shape.catchOverSlots) o.push_back(raise("magazinecatch"));
        raiseAll(o, {"boltstop", "selector"});
    };
    if (!shape.controlsAfterMagwell) controls();
    o.push_back(withLayers("thumbrest"));
    if (shape.backstrap) o.push_back(withLayers("backstrap"));
    if (shape.magwell) o.push_back(raise("magwell"));
    if (shape.controlsAfterMagwell) controls();
    raiseAll(o, {"grip", "mounter"});
    // The fire point is likewise raised once, before the slots here or after them below.
    if (!shape.catchOverSlots) o.push_back(raise("firepoint"));
    o.push_back(slots());
    o.push_back(frontSlots());
    if (shape.catchOverSlots) raiseAll(o, {"magazinecatch", "trigger_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

std::vector<TransRow> slidePistolTrans(const SlideRestackShape& shape) {
    std::vector<TransRow> t = {
        {"cocker", 0.5},  {"barrel", 0.5},   {"receiverlower", 0.3}, {"receiverlower_flame", 0.3},
        {"mounter", 0.4}, {"selector", 0.3}, {"grip", 0.3},          {"thumbrest", 0.3}};
    if (shape.magwell) t.push_back({"magwell", 0.3});
    if (shape.backstrap) t.push_back({"backstrap", 0.3});
    t.push_back({"magazine", 0.5});
    // Three passes, one per layer number, give names such as "cocker_layer1". The default shape
    // yields 11 rows above and 4 in each pass, 23 in all; barrelLayers adds 3, and dropping the
    // backstrap takes away 4.
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        if (shape.barrelLayers) t.push_back({"barrel_layer" + n, 0.3});
        for (const char* p : {"receiverlower", "cocker", "backstrap", "thumbrest"})
            if (shape.backstrap || std::string(p) != "backstrap")
                t.push_back({std::string(p) + "_layer" + n, 0.3});
    }
    return t;
}

}  // namespace layouts
