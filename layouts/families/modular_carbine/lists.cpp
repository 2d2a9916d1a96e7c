// The template's lists, sounds, particle effects, cartridge objects and loading view.
#include "layouts/families/modular_carbine/modular_carbine.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/rifle_effects.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

void modularCarbineLists(ModularCarbine& g) {
    g.createPartsList = {"bolt",          "barrel",     "muzzle",        "hammer",
                         "trigger",       "cocker",     "handguard",     "receiverlower",
                         "receiverupper", "cockhandle", "magazinecatch", "boltstop",
                         "stock",         "selector",   "grip",          "magazine",
                         "accessory",     "firepoint",  "fireflash"};
    g.soundList = threeClickRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"stock", 0.5},         {"handguard", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"barrel", "receiverupper", "receiverlower", "handguard", "muzzle"});

    // The muzzle's fire stays in front of the gun; case smoke, thrown cases and the grenade
    // round fall behind it.
    casesBehindTheGun(g.effects, g.cartridges, 0.8, 0.4);
    g.cartridges.glLayer = "gunFar";

    // The rifle box magazine's loading view.
    g.loadmag = rifleBoxLoadmag();
}

}  // namespace layouts
