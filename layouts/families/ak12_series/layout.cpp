#include "layouts/families/ak12_series/ak12_series.hpp"

#include "layouts/runtime/sound_list.hpp"

namespace layouts {

RailedRifle ak203() {
    RailedRifle g;
    g.gun_id = "ak203";
    ak203Lists(g);
    ak203Action(g);
    ak203FireControl(g);
    ak203Barrel(g);
    ak203Body(g);
    ak203Magazine(g);
    ak203Stock(g);
    g.accessory.mountCategory = "cover";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
    // A rear sight accessory brings its knob, moved by a tap from its start to its end.
    g.accessory.buildsRearSightKnobs = true;
    g.restack = ak203Restack();
    return g;
}

void ak203Lists(RailedRifle& g) {
    g.createPartsList = {"bolt",       "barrel",        "handguard",      "magwell",       "muzzle",
                         "hammer",     "trigger",       "mounter",        "guide",         "cover",
                         "siderail",   "receiverupper", "receiverlower",  "receiverinner", "cocker",
                         "cockhandle", "magazinecatch", "boltstop",       "selector",      "grip",
                         "magazine",   "frontsight",    "rearsight_base", "rearsight",     "stock",
                         "accessory",  "firepoint",     "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"magwell", 0.3},
                        {"cover", 0.4},         {"mounter", 0.4},       {"siderail", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"receiverlower_near", 0.6},
                        {"stock", 0.5},         {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "cover", "magwell", "stock", "muzzle"});

    // Fired from the right: case smoke and thrown cases fly out in front of the gun. The
    // cocker's shadow twin stands where the cocker group does once the gun is placed.
    Effects& e = g.effects;
    e = gunEffects("PropertiesFireNormalRight", "Properties1Right");
    e.caseSmokeLayer = "gunNear";
    e.caseLayer = "gunNear";
    e.slideShadowAligned = true;

    // Thrown cases grow as they fly towards the viewer; the grenade round is one still frame
    // and its spent case is not drawn.
    Cartridges& c = g.cartridges;
    c.caseStartScale = 1;
    c.caseEndScale = 1.3;
    c.caseAlpha = 1;
    c.glAmmo = {128, 48, 1, 1000};
    c.glAmmoBlank = {1, 1, 1, 1000};

    host::LoadmagDetails& l = g.loadmag;
    l = rifleBoxLoadmag();
    l.screen_offset_x = 47;
    l.screen_offset_y = -20;
    l.start_insert_y = -65;
    l.medium_insert_y = -45;
    l.slide_insert_y = l.end_insert_y = -35;
    l.step_x = 2.7;
}

GunLayout railedRifleLayout(const RailedRifle& g) {
    return g36Layout(g, "ak12_series");
}

}  // namespace layouts
