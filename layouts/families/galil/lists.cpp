// The template's lists, sounds, particle effects, cartridge objects and loading view.
#include "layouts/families/galil/galil.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

void galilLists(GalilRifle& g) {
    g.createPartsList = {"bolt",          "barrel",     "gastube",       "handguard",
                         "magwell",       "muzzle",     "hammer",        "trigger",
                         "mounter",       "gasblock",   "receiverupper", "receiverlower",
                         "receiverinner", "cocker",     "cockhandle",    "magazinecatch",
                         "boltstop",      "selector",   "grip",          "bipod",
                         "magazine",      "frontsight", "rbase",         "rearsight",
                         "stock",         "accessory",  "firepoint",     "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"magwell", 0.3},
                        {"gastube", 0.3},       {"gasblock", 0.4},      {"mounter", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"stock", 0.5},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard",
                                    "gastube", "grip", "stock", "muzzle"});

    // Fire and smoke blow to the right of the muzzle; case smoke hangs behind the gun while the
    // thrown cases fly in front of it.
    Effects& e = g.effects;
    e = gunEffects("PropertiesFireNormalRight", "Properties1Right");
    e.caseSmokeLayer = "gunFar";
    e.caseLayer = "gunNear";

    Cartridges& c = g.cartridges;
    c.ammoRotate = {100, 18, 20, 200};
    c.glAmmo = {128, 48, 1, 1000};
    c.glAmmoBlank = {1, 1, 1, 1000};
    c.caseStartScale = 0.6;
    c.caseEndScale = 0.8;

    // The rifle box magazine's loading view, drawn further left, each round stepped aside.
    host::LoadmagDetails& l = g.loadmag;
    l = rifleBoxLoadmag();
    l.screen_offset_x = 100;
    l.slide_insert_y = -25;
    l.end_insert_y = -25;
    l.step_x = 2.7;
}

}  // namespace layouts
