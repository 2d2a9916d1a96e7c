// The template's lists, sounds, particle effects, cartridge objects and loading view.
#include "layouts/families/cbjms/cbjms.hpp"
#include "layouts/runtime/rifle_effects.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

namespace {

void setEmitterAlpha(Effects& e, const char* name, double alpha) {
    for (auto& step : e.steps)
        if (step.emitter && step.emitter->name == name) step.emitter->alpha = alpha;
}

}  // namespace

void cbjmsLists(GripSafetySmg& g) {
    g.createPartsList = {
        "bolt",      "barrel",     "barrelnut",     "cover",         "siderail",
        "muzzle",    "hammer",     "trigger",       "mounter",       "receiverupper",
        "cocker",    "cockhandle", "receiverlower", "magazinecatch", "gripsafety",
        "boltstop",  "stock",      "selector",      "safety",        "grip",
        "gripscrew", "magazine",   "accessory",     "firepoint",     "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},   {"barrelnut", 0.3},     {"mounter", 0.4},
                        {"stock", 0.5},    {"receiverupper", 0.4}, {"receiverupper_near", 0.3},
                        {"siderail", 0.4}, {"receiverlower", 0.6}, {"cover", 0.3},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "barrelnut", "cover", "grip", "receiverupper",
                                    "receiverlower", "muzzle", "gripsafety"});

    // The far side: the plain fire and smoke, the case smoke and the cases behind the gun, the
    // fire faint at the muzzle and a port flash beside it. Light cases of 82 by 18 at their own
    // size, a little see-through.
    casesBehindTheGun(g.effects, g.cartridges, 1, 1);
    setEmitterAlpha(g.effects, "FireBarrett", 0.3);
    setEmitterAlpha(g.effects, "SmokeBarrett", 0.1);
    setEmitterAlpha(g.effects, "FireMuzzleExtra1", 0.15);
    setEmitterAlpha(g.effects, "FireMuzzleExtra2", 0.15);
    addFirePort(g.effects, 0.1);
    g.cartridges.ammoRotate = {82, 18, 20, 100};
    g.cartridges.caseDensity = 3;
    // Rounds in the magazine and rounds taken back out of the chamber are drawn at scale 1.
    g.cartridges.magazineRoundScale = g.cartridges.removeRoundScale = 1;

    // A round loaded into the magazine comes in from 56 left of the middle of the screen and 60
    // above it, down to 9 above it.
    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.screen_offset_x = 0;
    l.screen_offset_y = 5;
    l.start_insert_x = -56;
    l.start_insert_y = -60;
    l.medium_insert_x = 0;
    l.medium_insert_y = -35;
    l.slide_insert_x = l.end_insert_x = 0;
    l.slide_insert_y = l.end_insert_y = -9;
    l.ammo_height = 26;
    l.step_x = 0;
    l.follower_offset_x = l.follower_offset_first_x = 9;
    l.follower_offset_y = 6;
    l.follower_offset_first_y = 23;
    l.step_double_per = 1.4;
}

}  // namespace layouts
