// hk416c: the short carbine. Against the template: no side rail, gas block or extention, a
// reinforcement behind the receivers (category "cover"), the bolt higher with the cocker and
// handle keeping their places, a slower-closing bolt, a lever that turns a quarter turn per
// position, a tall magazine catch area, a larger bolt stop, the magazine further forward and
// higher, and a far-side image behind the accessories of the "accessory02" line.
#include "layouts/families/hk416/hk416.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

Hk416Rifle hk416c() {
    Hk416Rifle g = hk416a7();
    g.gun_id = "hk416c";
    g.createPartsList = {
        "bolt",          "barrel",       "handguard",     "muzzle",   "hammer",     "cover",
        "trigger",       "triggerguard", "receiverupper", "cocker",   "cockhandle", "receiverlower",
        "magazinecatch", "boltstop",     "selector",      "grip",     "magazine",   "frontsight",
        "stock",         "accessory",    "firepoint",     "fireflash"};
    dropCategories(g, {"siderail", "gasblock", "extention"});

    g.bolt.at.dy = -69;
    std::get<host::BoltTravel>(g.bolt.mech).close_speed = 50;
    g.cocker.dy = -20;
    g.cocker.groupOffsetY = -15;
    g.cockhandle.at = {101, -21, "bolt"};

    g.trigger.at.dy = 32;
    g.triggerguard.at.dy = -10;
    quarterTurnSelector(g);
    g.selector.at = {228, -10, std::nullopt};

    g.receiverupper.at = {146, -64, std::nullopt};
    g.receiverupper.rails = host::Strings{"top,-120,95,-37"};
    g.receiverlower.at = {173, -10, std::nullopt};
    g.magazinecatch.noImageWidth = 78;
    g.magazinecatch.noImageHeight = 176;
    g.magazinecatch.at = {90, 65, std::nullopt};
    g.magazinecatch.info->hint_offset_x = 10;
    g.magazinecatch.info->hint_offset_y = 40;
    largeBoltStop(g, 142, -31);
    g.grip.at.dy = 10;
    g.grip.info->custom_offset_x = 90;
    g.grip.info->custom_offset_y = 80;

    g.magazine.dx = 64;
    g.magazine.dy = -46;
    g.magazine.info.custom_offset_x = 40;

    g.accessory.farImageIds = {"accessory02"};

    g.restackShape.leverBeforeButt = true;
    g.restackShape.buttLastFor = {"stock02", "stock03", "stock04"};
    hk416cFore(g);
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("hk416c", "upper_lower_receiver", [] { return hk416Layout(hk416c()); });

}  // namespace layouts
