// g19: the compact pistol's longer sibling, as g26 with differences: a longer slide travel on a
// carrier set back and up; no larger touch area over the trigger, whose image alone takes the
// finger; the frame, its sections and the controls higher and further back; a customisable
// mounter under the dust cover with a longer rail; the magazine well built after the back strap;
// the magazine catch and the fire point under the accessory slots; the whole gun anchored 62 %
// across.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

SlidePistol g19() {
    SlidePistol g = g26();
    g.gun_id = "g19";
    // g17's build order: the magazine well after the back strap.
    g.createPartsList = g17().createPartsList;
    g.restack = slidePistolRestack({});
    g.effects.anchorX = 0.62;

    // The slide runs 175 back, held open at 165; the case comes out at 150, the next round goes
    // in at 160.
    g.bolt.at = {-44, -162, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 175;
    t.stop_x = 165;
    t.extract_x = 150;
    t.insert_x = 160;
    g.slide.info.custom_offset_x = 70;

    g.trigger.at = {-28, -42, std::nullopt};
    g.trigger.touchArea.reset();
    g.magazinecatch.at = {120, 5, std::nullopt};
    g.boltstop.at = {96, -125, std::nullopt};
    g.magazine.dx = 20;
    g.magazine.dy = -155;
    g.magazine.info.custom_offset_y = 290;

    g.barrel.at = {32, -168, std::nullopt};
    g.barrel.points.insert_x = -37;
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = g.muzzle.dy = -178;
    g.muzzle.info.custom_offset_y = -10;

    placeBody(g, {{"receiverlower", 15, 56},
                  {"receiverlower_flame", -5, -138},
                  {"guide", -194, -113},
                  {"frontsight", -362, -213},
                  {"rearsight", 258, -216},
                  {"thumbrest", 293, -70},
                  {"magwell", 279, 245},
                  {"backstrap", 324, 40},
                  {"grip", 232, -15},
                  {"mounter", -115, -142}});
    g.body.at("receiverlower").rails = host::Strings{"bottom,-360,-210,-150"};
    g.body.at("receiverlower").info->custom_offset_y = -130;
    g.body.at("rearsight").info = partInfo("リアサイト", "Rear sight", 0, 50, true);
    g.body.at("magwell").info = partInfo("マグウェル", "Magwell", -150, -10, true);
    // The mounter under the dust cover is offered for customising.
    g.body.at("mounter").info =
        partInfo("アクセサリーマウンター", "Accessory mounter", -20, -70, true);
    return g;
}

GUNSIM_REGISTER_GUN("g19", "slide_pistol", [] { return slidePistolLayout(g19()); });

}  // namespace layouts
