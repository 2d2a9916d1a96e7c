// The template's lists, sounds, particle effects, cartridge objects and loading view.
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/rifle_effects.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

void rollerDelayedLists(RollerDelayedRifle& g) {
    g.createPartsList = {"bolt",          "barrel",        "frontsight",    "muzzle",
                         "hammer",        "takedownlever", "trigger",       "mounter",
                         "cover",         "cockingtube",   "cocker",        "handguard",
                         "receiverlower", "receiverupper", "receiverinner", "cockhandle",
                         "magazinecatch", "boltstop",      "stock",         "selector",
                         "grip",          "bipod",         "magazine",      "accessory",
                         "firepoint",     "fireflash"};
    g.soundList = threeClickRifleSounds();
    g.transPartsList = {{"barrel", 0.5},  {"stock", 0.5},         {"handguard", 0.4},
                        {"cover", 0.4},   {"receiverinner", 0.4}, {"cockingtube", 0.4},
                        {"mounter", 0.4}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "stock", "muzzle", "cockingtube"});

    // Case smoke and thrown cases fall behind the gun; the muzzle's fire stays in front.
    casesBehindTheGun(g.effects, g.cartridges, 1, 0.7);
    g.cartridges.glLayer = "gunFar";

    // The rifle box magazine's loading view, drawn further right with a shorter drop.
    host::LoadmagDetails& l = g.loadmag;
    l = rifleBoxLoadmag();
    l.screen_offset_x = -8;
    l.start_insert_y = -50;
    l.slide_insert_y = -20;
    l.end_insert_y = -20;
}

}  // namespace layouts
