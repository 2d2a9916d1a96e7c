// The template's lists, sounds, particle effects, cartridge objects and loading view.
#include "layouts/families/ia2/ia2.hpp"
#include "layouts/runtime/rifle_effects.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

void ia2Lists(Ia2Rifle& g) {
    g.createPartsList = {
        "bolt",      "barrel",        "handguard", "muzzle",     "hammer",        "trigger",
        "gasblock",  "mounter",       "siderail",  "bottomrail", "swivel",        "cover",
        "unit",      "receiverupper", "cocker",    "cockhandle", "receiverlower", "magazinecatch",
        "boltstop",  "selector",      "grip",      "foreend",    "magwell",       "receiverinner",
        "magazine",  "frontsight",    "rearsight", "stock",      "bipod",         "accessory",
        "firepoint", "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},  {"handguard", 0.3},     {"cover", 0.4},
                        {"unit", 0.4},    {"gasblock", 0.4},      {"mounter", 0.4},
                        {"foreend", 0.4}, {"swivel", 0.4},        {"stock", 0.5},
                        {"magwell", 0.3}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "foreend", "mounter", "cover", "magwell", "stock", "muzzle"});

    // Light cases, thrown at 0.8 of their size and shrinking to 0.4.
    casesBehindTheGun(g.effects, g.cartridges, 0.8, 0.4);
    g.cartridges.caseDensity = 5;

    // A round loaded into the magazine comes down the middle of the screen from 65 above it.
    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.screen_offset_x = -42;
    l.screen_offset_y = 0;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = l.end_insert_x = 0;
    l.start_insert_y = -65;
    l.medium_insert_y = -38;
    l.slide_insert_y = l.end_insert_y = -33;
    l.ammo_height = 20;
    l.step_x = 0;
    l.follower_offset_x = l.follower_offset_first_x = 7;
    l.follower_offset_y = l.follower_offset_first_y = 14;
    l.step_double_per = 1.2;
}

}  // namespace layouts
