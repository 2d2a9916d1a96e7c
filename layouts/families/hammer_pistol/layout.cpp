/*
 * Fills a pistol record with the template's values and turns such a record into a layout. cz75b
 * sets the part, sound and transparency lists itself and leaves the rest to the piece functions,
 * which share g.body but write different keys in it. hammerPistolLayout only reads the record, so
 * a member's differences have to be in it before the call.
 */
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"

#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/near_image.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

HammerPistol cz75b() {
    HammerPistol g;
    g.gun_id = "cz75b";
    g.createPartsList = {"bolt",     "cocker",    "cockhandle", "frontsight",    "rearsight",
                         "barrel",   "hammer",    "trigger",    "receiverlower", "magazinecatch",
                         "boltstop", "selector",  "grip",       "gripscrew",     "magazine",
                         "muzzle",   "accessory", "mounter",    "firepoint",     "fireflash"};
    g.soundList = pistolSounds();
    g.transPartsList = {{"cocker", 0.5},   {"barrel", 0.5},   {"receiverlower", 0.3},
                        {"mounter", 0.4},  {"selector", 0.5}, {"grip", 0.3},
                        {"magazine", 0.5}, {"boltstop", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "grip"});

    cz75bSlideAndBarrel(g);
    cz75bHammerAndTrigger(g);
    cz75bControls(g);
    cz75bMagazine(g);
    cz75bFrame(g);
    cz75bAccessories(g);
    g.restack = cz75bRestack();

    g.effects = pistolEffects();
    return g;
}

GunLayout hammerPistolLayout(const HammerPistol& g) {
    GunLayout l = layoutFrame(g, "hammer_pistol");
    slideAssemblyBranches(l, g);
    l.branches["trigger"] = triggerBranch(g.trigger);
    // Assigned after slideAssemblyBranches, so it replaces an entry made there under the same key.
    // at() throws std::out_of_range when the body holds no receiverlower.
    if (g.frameNearImage)
        l.branches["receiverlower"] = upperWithNearBranch(g.body.at("receiverlower"));
    return l;
}

}  // namespace layouts
