// The template's lists, sounds, particle effects, cartridge objects and loading view.
#include "layouts/families/g36/g36.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

void g36cLists(G36Carbine& g) {
    g.createPartsList = {"bolt",          "barrel",    "handguard",  "muzzle",
                         "hammer",        "trigger",   "mounter",    "receiverupper",
                         "receiverlower", "cocker",    "cockhandle", "magazinecatch",
                         "boltstop",      "selector",  "grip",       "magazine",
                         "stock",         "accessory", "firepoint",  "fireflash"};
    g.soundList = threeClickRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"mounter", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"stock", 0.5},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"barrel", "receiverupper", "receiverlower", "handguard", "stock", "muzzle"});

    // The muzzle's fire stays in front of the gun; case smoke and thrown cases fall behind it.
    // The cocker's shadow twin stands where the cocker group does once the gun is placed.
    Effects& e = g.effects;
    e = gunEffects("PropertiesFireNormal", "Properties1");
    e.caseSmokeLayer = "gunFar";
    e.caseLayer = "gunFar";
    e.slideShadowAligned = true;

    // Thrown cases start smaller than drawn and shrink further as they fly.
    Cartridges& c = g.cartridges;
    c.ammoRotate = {87, 15, 20, 200};
    c.caseStartScale = 0.8;
    c.caseEndScale = 0.4;
    c.caseAlpha = 0.7;

    host::LoadmagDetails& l = g.loadmag;
    l = rifleBoxLoadmag();
    l.start_insert_y = -55;
    l.slide_insert_y = l.end_insert_y = -25;
    l.step_x = -1;
}

}  // namespace layouts
