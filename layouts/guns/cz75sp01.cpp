// cz75sp01: the template's railed frame. Against the template: the slide assembly, lockwork
// and controls set forward and up, a spring guide under the slide, a tactical block on the
// frame's rail under the muzzle, a lanyard ring at the butt, a safety lever whose pivot and
// place the fitted lever's item gives, a grip moved by its item offsets while its label stays
// put, and a slimmer-stepped magazine column.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

HammerPistol cz75sp01() {
    HammerPistol g = cz75b();
    g.gun_id = "cz75sp01";
    g.createPartsList = {"bolt",          "cocker",    "cockhandle", "frontsight", "rearsight",
                         "guide",         "barrel",    "hammer",     "trigger",    "receiverlower",
                         "magazinecatch", "boltstop",  "selector",   "grip",       "gripscrew",
                         "lanyardring",   "magazine",  "muzzle",     "accessory",  "mounter",
                         "underrail",     "firepoint", "fireflash"};
    g.transPartsList = {{"cocker", 0.5},  {"barrel", 0.5},    {"receiverlower", 0.3},
                        {"mounter", 0.4}, {"underrail", 0.4}, {"selector", 0.5},
                        {"grip", 0.3},    {"magazine", 0.5},  {"boltstop", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "grip"});

    // The slide assembly rides 30 further forward and 19 higher.
    g.bolt.at = {-70, -217, std::nullopt};
    g.body.at("frontsight").at = {-400, -264, std::nullopt};
    g.body.at("rearsight").at = {202, -269, std::nullopt};
    g.barrel.at = {70, -214, std::nullopt};
    g.barrel.points.insert_x = 20;
    g.barrel.points.insert_y = -233;
    g.barrel.points.firepoint_y = -233;
    g.barrel.info.custom_offset_x = -520;
    g.muzzle.dy = -233;

    g.hammer.at = {295, -167, std::nullopt};
    g.trigger.at = {5, -102, std::nullopt};
    g.trigger.marker = {29, -157};  // 24 ahead of and 55 above the trigger's point

    g.selector.anchor = {0.732, 0.479};
    g.selector.at = {228, -180, std::nullopt};
    g.selector.itemGeometry = true;
    g.magazinecatch.at = {132, -50, std::nullopt};
    g.boltstop.at = {24, -188, std::nullopt};
    g.boltstop.anchor = engine::Point{0.177, 0.523};

    MagazineSpec& m = g.magazine;
    m.dx = 72;
    m.dy = -207;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 72 + 66;  // the magazine's place is fixed, so its first round is too
    c.ammo_start_y = -207 + 27;
    c.step_x = 6.7;
    c.step_y = 20;
    g.loadmag.screen_offset_x = 93;
    g.cartridges.ammoRotate = {150, 45, 20, 150};

    PartSpec frame = g.body.at("receiverlower");
    frame.at = {-2, 3, std::nullopt};
    frame.info->custom_offset_x = -230;
    frame.info->custom_offset_y = -170;
    frame.rails = host::Strings{"bottom,-390,-170,-138"};
    g.body["receiverlower"] = frame;
    // The grip moves by its item's offsets; its label stands at (+246, +75) whichever is fitted.
    PartSpec& grip = g.body.at("grip");
    grip.at = {261, 45, std::nullopt};
    grip.itemOffsetX = grip.itemOffsetY = true;
    grip.infoLessItemOffsets = true;
    g.body.at("gripscrew").at = {303, 45, std::nullopt};
    g.body["guide"] = framePart("guide", -222, -176, Finish::Neither,
                                partInfo("スプリングガイド", "Spring guide", -150, 120, true));
    g.body["underrail"] =
        framePart("underrail", -305, -160, Finish::OptionThenShadow,
                  partInfo("タクティカルブロック", "Tactical block", 100, 90, true));
    g.body["lanyardring"] = framePart("lanyardring", 358, 190, Finish::ShadowOnly,
                                      partInfo("ランヤードリング", "Lanyard ring", 0, 0, false));
    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-137, -215, std::nullopt};
    mounter.info->custom_offset_x = 130;

    // The front sight lies beneath the slide; the ring hangs behind the trigger group's shadow,
    // the block in front of the frame.
    RestackOrder& o = g.restack;
    removeEntry(o, "frontsight");
    removeEntry(o, "frontsight_shadow");
    insertAfter(o, "hammer_shadow", {raise("lanyardring_shadow")});
    insertAfter(o, "magazine_shadow", {raise("underrail_shadow"), raise("frontsight_shadow")});
    insertAfter(o, "bolt", {raise("guide")});
    insertAfter(o, "cockhandle", {raise("frontsight")});
    insertAfter(o, "cockerGroup", {raise("lanyardring")});
    insertAfter(o, "receiverlower", {raise("underrail")});
    return g;
}

GUNSIM_REGISTER_GUN("cz75sp01", "hammer_pistol", [] { return hammerPistolLayout(cz75sp01()); });

}  // namespace

}  // namespace layouts
