// galilace: the folding-bipod rifle with a gas tube under a top rail, a dust cover for upper
// receiver, a dust plate over the port, a bayonet lug, fixed sights, a push-button magazine
// catch and a telescopic butt. Its bolt, carrier, hammer, bolt stop, bipod and accessory slots
// are the template's; the rest is its own. Plain (left-hand) fire and smoke, and the cases
// thrown behind the gun.
#include "layouts/guns/galilace.hpp"

#include "layouts/registry.hpp"

namespace layouts {

void galilaceLists(GalilRifle& g) {
    g.createPartsList = {
        "bolt",      "barrel",    "gastube",       "handguard",     "muzzle",        "hammer",
        "trigger",   "mounter",   "receiverupper", "receiverlower", "receiverinner", "dustplate",
        "bayonet",   "cocker",    "cockhandle",    "magazinecatch", "boltstop",      "selector",
        "grip",      "bipod",     "magazine",      "frontsight",    "rearsight",     "stock",
        "accessory", "firepoint", "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"bayonet", 0.4},
                        {"gastube", 0.3},       {"dustplate", 0.3},     {"mounter", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"stock", 0.5},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard",
                                    "gastube", "grip", "stock", "muzzle"});
    Effects& e = g.effects;
    e = gunEffects("PropertiesFireNormal", "Properties1");
    e.caseSmokeLayer = "gunFar";
    e.caseLayer = "gunFar";
    g.loadmag = rifleBoxLoadmag();
}

// Back to front: shadows, the flash and the waiting rounds, the far legs, the bolt, magazine
// and action, the barrel group, sights and gas tube, the bipod's near pieces, the lockwork, the
// receivers with the dust plate over the port, grip, catch, hand guard and controls, the stock's
// pieces, the slots, and the handle and touch areas on top.
RestackOrder galilaceRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "handguard_shadow", "mounter_shadow", "bayonet_shadow",
                 "frontsight_shadow", "receiverupper_shadow", "cockhandle_shadow",
                 "receiverlower_shadow", "magazine_shadow", "grip_shadow", "stock_shadow",
                 "stock_butt_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    raiseAll(o, {"bipod_foot_far2", "bipod_foot_far", "bolt", "magazineGroup", "receiverinner"});
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup", "frontsight", "bayonet"});
    o.push_back(withLayers("gastube"));
    raiseAll(o, {"bipod", "bipod_foot2", "bipod_foot", "bipod_spring"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"hammer", "trigger", "trigger_center", "triggerGroup", "rearsight"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"dustplate", "boltstop"});
    o.push_back(withLayers("grip"));
    o.push_back(raise("magazinecatch"));
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"mounter", "selector"});
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever"});
    o.push_back(withLayers("stock_cheek"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

GalilRifle galilace() {
    GalilRifle g = galilar();
    g.gun_id = "galilace";
    galilaceLists(g);
    galilaceBarrel(g);
    galilaceBody(g);
    galilaceStock(g);
    galilaceAction(g);
    galilaceMagazine(g);
    g.restack = galilaceRestack();
    return g;
}

GUNSIM_REGISTER_GUN("galilace", "galil", [] { return galilLayout(galilace()); });

}  // namespace layouts
