// The template's lists, sounds, particle effects, cartridge objects and loading view.
#include "layouts/families/push_selector/push_selector.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

void pushSelectorLists(PushSelectorRifle& g) {
    g.createPartsList = {
        "bolt",           "barrel",        "handguard", "magwell",   "muzzle",     "hammer",
        "trigger",        "mounter",       "cover",     "siderail",  "bottomrail", "receiverupper",
        "receiverlower",  "receiverinner", "cocker",    "unit",      "cockhandle", "magazinecatch",
        "boltstop",       "selector",      "safety",    "grip",      "magazine",   "frontsight",
        "rearsight_base", "rearsight",     "stock",     "accessory", "firepoint",  "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},     {"handguard", 0.3},     {"magwell", 0.3},
                        {"cover", 0.4},      {"mounter", 0.4},       {"siderail", 0.4},
                        {"bottomrail", 0.4}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"stock", 0.5},      {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "cover", "magwell", "stock", "muzzle"});

    // Fire and smoke blow to the right of the muzzle; the case smoke and the thrown cases both
    // hang in front of the gun, on the ejection side the user sees.
    g.effects = gunEffects("PropertiesFireNormalRight", "Properties1Right");
    g.effects.caseSmokeLayer = "gunNear";
    g.effects.caseLayer = "gunNear";

    Cartridges& c = g.cartridges;
    c.ammoRotate = {87, 15, 20, 200};
    c.glAmmo = {128, 48, 1, 1000};
    c.glAmmoBlank = {1, 1, 1, 1000};
    c.caseStartScale = 1;
    c.caseEndScale = 1.3;

    // The rifle box magazine's loading view, drawn a little right, each round stepped aside.
    host::LoadmagDetails& l = g.loadmag;
    l = rifleBoxLoadmag();
    l.screen_offset_x = 42;
    l.step_x = 2.7;
}

}  // namespace layouts
