// cz97b: the template grown to a larger calibre. Against the template: the slide assembly a
// little further forward and up, a barrel bushing and a guide-rod plug at the slide's nose
// (riding in the slide group beneath the slide image, their shadows hung off their right edges
// so that they fall under the slide's front), a spring guide under the barrel, an under rail
// on the frame, and larger rounds in a deeper-seated magazine.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// A part at the slide's nose, hung by its right edge; its shadow hangs that share of its width
// further forward.
PartSpec noseRider(const char* category, double dx, double dy, double shadowAnchorX,
                   host::PartInfo info) {
    PartSpec s = slideRider(category, dx, dy, std::move(info));
    s.anchor = engine::Point{1, 0.5};
    s.shadowOffsetAnchorX = shadowAnchorX;
    s.finish = Finish::ShadowOnly;
    return s;
}

HammerPistol cz97b() {
    HammerPistol g = cz75b();
    g.gun_id = "cz97b";
    g.createPartsList = {"bolt",       "cocker",        "bushing",       "plug",     "cockhandle",
                         "frontsight", "rearsight",     "guide",         "barrel",   "hammer",
                         "trigger",    "receiverlower", "magazinecatch", "boltstop", "selector",
                         "grip",       "gripscrew",     "magazine",      "muzzle",   "accessory",
                         "mounter",    "underrail",     "firepoint",     "fireflash"};
    g.transPartsList = {{"cocker", 0.5},    {"bushing", 0.5},       {"plug", 0.5},
                        {"barrel", 0.5},    {"receiverlower", 0.3}, {"mounter", 0.4},
                        {"underrail", 0.4}, {"selector", 0.5},      {"grip", 0.3},
                        {"magazine", 0.5},  {"boltstop", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "grip"});

    g.bolt.at = {-47, -204, std::nullopt};
    g.body.at("frontsight").at = {-381, -275, std::nullopt};
    g.body.at("rearsight").at = {250, -274, std::nullopt};
    g.body["bushing"] = noseRider("bushing", -350, -18, -0.3,
                                  partInfo("バレルブッシング", "Barrel bushing", -150, 80, true));
    g.body["plug"] = noseRider("plug", -248, 43, -0.15, partInfo("プラグ", "Plug", -90, 130, true));

    g.barrel.at = {80, -213, std::nullopt};
    g.barrel.points.insert_x = 1;
    g.barrel.points.insert_y = -229;
    g.barrel.points.firepoint_y = -229;
    g.muzzle.dy = -229;

    g.trigger.at = {30, -92, std::nullopt};
    g.magazinecatch.at = {151, -39, std::nullopt};
    g.boltstop.at = {56, -179, std::nullopt};
    g.boltstop.info->hint_offset_x = 40;

    MagazineSpec& m = g.magazine;
    m.dx = 114;
    m.dy = -221;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 193;
    c.ammo_start_y = -178;
    c.step_x = 8.5;
    c.ammo_width = 121;
    c.ammo_height = 43;
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 108;
    l.slide_insert_y = l.end_insert_y = -10;
    l.step_x = 10;
    l.follower_offset_x = 15;
    l.follower_offset_first_x = 3;
    l.follower_offset_first_y = 10;
    g.cartridges.ammoRotate = {150, 45, 20, 150};

    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {34, 16, std::nullopt};
    frame.info->custom_offset_x = -190;
    frame.info->custom_offset_y = -120;
    g.body["guide"] = framePart("guide", -180, -163, Finish::Neither,
                                partInfo("スプリングガイド", "Spring guide", -50, 120, false));
    g.body["underrail"] = framePart("underrail", -213, -110, Finish::OptionThenShadow,
                                    partInfo("アンダーレイル", "Under rail", -30, 50, true));

    // The plug, the bushing and the front sight lie beneath the slide, in that order; the rail
    // lies over the mounter, beneath the accessories.
    RestackOrder& o = g.restack;
    removeEntry(o, "frontsight");
    removeEntry(o, "frontsight_shadow");
    insertAfter(o, "magazine_shadow",
                {raise("underrail_shadow"), raise("plug_shadow"), raise("bushing_shadow"),
                 raise("frontsight_shadow")});
    insertAfter(o, "bolt", {raise("guide")});
    insertAfter(o, "cockhandle", {raise("plug"), raise("bushing"), raise("frontsight")});
    insertAfter(o, "mounter", {raise("underrail")});
    return g;
}

GUNSIM_REGISTER_GUN("cz97b", "hammer_pistol", [] { return hammerPistolLayout(cz97b()); });

}  // namespace

}  // namespace layouts
