// The template's lists, sounds, particle effects, cartridge objects and loading view.
#include <algorithm>

#include "layouts/families/g28/g28.hpp"
#include "layouts/runtime/rifle_effects.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

void g28Lists(G28Rifle& g) {
    g.createPartsList = {
        "bolt",          "barrel",    "handguard",     "muzzle",   "hammer",     "trigger",
        "triggerguard",  "cover",     "receiverupper", "cocker",   "cockhandle", "receiverlower",
        "magazinecatch", "boltstop",  "selector",      "grip",     "magazine",   "frontsight",
        "stock",         "accessory", "firepoint",     "fireflash"};
    // The indoor shot is asked for twice, again after the suppressed ones: the bank keys its
    // sounds by name, so the gun sounds as if it had been asked once.
    g.soundList = selfLoadingRifleSounds();
    auto silenced = std::find(g.soundList.begin(), g.soundList.end(), "fire_silence3");
    g.soundList.insert(silenced == g.soundList.end() ? silenced : silenced + 1, "fire_indoor");
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"stock", 0.5},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"cover", 0.6},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "triggerguard", "stock", "muzzle"});

    // Heavy cases, thrown at 1.2 of their size and shrinking to their own.
    casesBehindTheGun(g.effects, g.cartridges, 1.2, 1);
    g.cartridges.caseDensity = 13;

    // A round loaded into the magazine comes down the middle of the screen from 55 above it.
    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.screen_offset_x = -12;
    l.screen_offset_y = 0;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = l.end_insert_x = 0;
    l.start_insert_y = -55;
    l.medium_insert_y = -28;
    l.slide_insert_y = l.end_insert_y = -23;
    l.ammo_height = 20;
    l.step_x = 0;
    l.follower_offset_x = l.follower_offset_first_x = 1;
    l.follower_offset_y = 14;
    l.follower_offset_first_y = 30;
    l.step_double_per = 1.2;
}

}  // namespace layouts
