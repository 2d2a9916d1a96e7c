// detonicscm: the compact single-action pistol. Against the template: a shorter slide assembly
// whose touch zone is built before the slide, the slide's second image and the recoil-spring
// plug both placed from that zone on the frame, a spring guide under the barrel, a trigger that
// slides straight back through its stops, a fixed grip plate where the grip safety would be, a
// spring housing at the grip's heel, grip, grip plate and slide stop moved by their items with
// the labels of grip and plate kept in one place, a single column of rounds, a port flash, and
// an order of its own.
#include "layouts/families/single_action_pistol/single_action_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder detonicscmOrder() {
    RestackOrder o;
    o.push_back(raise("bolt"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"guide", "barrel", "barrel_center"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "magazineGroup", "hammer"});
    o.push_back(withLayers("gripsafety"));
    raiseAll(o, {"trigger", "trigger_center", "triggerGroup", "plug2", "cockhandle", "frontsight"});
    o.push_back(withLayers("cocker"));
    o.push_back(raise("rearsight"));
    o.push_back(withLayers("cocker_sub"));
    o.push_back(withLayers("housing"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"cockerGroup", "magazinecatch", "boltstop"});
    o.push_back(withLayers("grip"));
    raiseAll(o, {"selector", "gripscrew", "mounter"});
    return o;
}

SingleActionPistol detonicscm() {
    SingleActionPistol g = browninghp();
    g.gun_id = "detonicscm";
    // The touch zone comes right after the carrier: the slide's second image and the plug are
    // placed from it.
    g.createPartsList = {"bolt",      "cockhandle",    "cocker",        "plug2",    "frontsight",
                         "rearsight", "guide",         "barrel",        "hammer",   "gripsafety",
                         "trigger",   "receiverlower", "magazinecatch", "boltstop", "selector",
                         "grip",      "gripscrew",     "magazine",      "housing",  "muzzle",
                         "accessory", "mounter",       "firepoint",     "fireflash"};
    g.transPartsList = {{"cocker", 0.5},        {"cocker_sub", 0.5}, {"cockhandle", 0.5},
                        {"plug2", 0.5},         {"housing", 0.5},    {"barrel", 0.5},
                        {"receiverlower", 0.3}, {"mounter", 0.4},    {"selector", 0.3},
                        {"grip", 0.3},          {"magazine", 0.5}};
    addLayerRows(g.transPartsList,
                 {"receiverlower", "cocker", "grip", "cocker_sub", "housing", "muzzle"});

    // A shorter slide stroke.
    g.bolt.at = {-66, -226, std::nullopt};
    host::BoltTravel t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 185;
    t.stop_x = 180;
    t.barrel_end_x = 135;
    t.extract_x = 143;
    t.insert_x = 153;
    t.jammed_x = 114;
    g.bolt.mech = t;
    g.cockhandle.noImageWidth = 640;
    g.cockhandle.at = {50, 20, std::string("bolt")};
    // The slide's second image stays on the frame, placed from the touch zone, with a shadow.
    g.slide.subOffset = engine::Point{-300, 38};
    g.slide.subFrom = "cockhandle";
    g.slide.subShadow = true;
    g.slide.info.custom_offset_y = 10;

    g.body.at("frontsight").at = {-363, -273, std::nullopt};
    g.body.at("frontsight").info = partInfo("フロントサイト", "Front sight", 80, 10, true);
    g.body.at("rearsight").at = {82, -271, std::nullopt};
    g.body.at("rearsight").info = partInfo("リアサイト", "Rear sight", 55, 20, true);
    // The recoil-spring plug lies on the frame, kept at its offset from the touch zone.
    PartSpec plug =
        slideFollower("plug2", "cockhandle", -291, 78, partInfo("プラグ", "Plug", -70, 80, true));
    plug.finish = Finish::ShadowOnly;
    plug.isBody = false;
    g.body["plug2"] = plug;
    g.body["guide"] = framePart("guide", -192, -126, Finish::Neither,
                                partInfo("スプリングガイド", "Spring guide", -90, 10, true));

    g.barrel.at = {28, -173, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -25;
    p.insert_y = -195;
    p.firepoint_y = -195;
    p.fire_scale = 2;
    g.barrel.info = partInfo("バレル", "Barrel", -380, 0, true);
    g.muzzle.dy = -195;
    g.muzzle.infoLessItemOffsetX = false;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -90, 0, true);

    g.hammer.anchor = engine::Point{0.376, 0.767};
    g.hammer.at = {286, -122, std::nullopt};
    g.hammer.mech = host::Hammer{0, 15, 54, 56, 33, false};

    // A fixed grip plate where the grip safety would be: it never moves and takes no touch;
    // its label stays in one place whichever plate its item offsets move.
    PartSpec plate =
        movedByItem(framePart("gripsafety", 328, -61, Finish::ShadowOnly,
                              partInfo("グリッププレート", "Grip plate", 10, 60, true), true));
    plate.infoLessItemOffsets = true;
    plate.id = "gripsafety";
    plate.mech = host::GripSafety{"rotation", 0, 0, 0};
    plate.anchorUpdate = true;
    g.body["gripsafety"] = plate;

    // The trigger slides straight back, its group standing where the trigger does.
    slideStraightBack(g.trigger, 93, -27, partInfo("トリガー", "Trigger", -120, 20, true, -60, 0));

    g.selector.anchor = {0.86, 0.42};
    g.selector.at = {339, -101, std::nullopt};
    host::Selector& sel = g.selector.selector;
    sel.denyCockedHalf = false;
    sel.isSafetyHoldOpen = std::nullopt;
    sel.positions = {frameLeverPosition(0, false, 1, "single"),
                     frameLeverPosition(10, true, 0, std::nullopt)};

    g.magazinecatch.at = {96, 3, std::nullopt};
    g.boltstop = movedByItem(g.boltstop);
    g.boltstop.anchor = engine::Point{0.15, 0.5};
    g.boltstop.at = {-34, -120, std::nullopt};

    // A single column whose first round is placed from the magazine.
    MagazineSpec& m = g.magazine;
    m.dx = 56;
    m.dy = -180;
    m.readyDy = -30;
    m.endDx = 180;
    m.slowPer = 0.95;
    m.info.custom_offset_y = 310;
    host::MagazineColumn& c = m.column;
    c.is_double_column = false;
    c.ammo_start_x = 56 + 68;
    c.ammo_start_y = -180 + 30;
    c.step_x = 15;
    c.step_y = 46;
    c.recoil_degree = 20;
    c.ammo_width = 134;
    c.ammo_height = 48;
    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = 102;
    l.start_insert_y = -70;
    l.slide_insert_y = l.end_insert_y = -15;
    l.ammo_height = 60;
    l.step_x = 22;
    l.follower_offset_x = 29;
    l.follower_offset_y = 30;
    l.follower_offset_first_x = 36;
    l.follower_offset_first_y = 34;
    l.step_double_per = 2;

    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {45, 30, std::nullopt};
    frame.info->custom_offset_x = -230;
    frame.info->custom_offset_y = -110;
    PartSpec& grip = g.body.at("grip");
    grip = movedByItem(grip);
    grip.at = {222, 50, std::nullopt};
    grip.infoLessItemOffsets = true;
    grip.info = partInfo("グリップ", "Grip", 10, 40, true);
    g.body.at("gripscrew").at = {220, 47, std::nullopt};
    g.body.at("gripscrew").info = partInfo("留めビス", "Screw", -50, -140, true);
    g.body["housing"] = movedByItem(
        framePart("housing", 342, 96, Finish::ShadowOnly,
                  partInfo("スプリングハウジング", "Spring housing", 40, -40, false), true));
    g.body.at("mounter").at = {-15, -146, std::nullopt};
    g.body.at("mounter").info->is_custom = false;

    g.effects = singleActionEffects(true);
    g.restack = singleActionRestack(detonicscmOrder(), true);
    // The shadows of the slide's second image, the plug and the spring housing, in their
    // parts' order.
    insertAfter(g.restack, "magazine_shadow",
                {raise("plug2_shadow"), raise("cocker_sub_shadow"), raise("housing_shadow")});
    return g;
}

GUNSIM_REGISTER_GUN("detonicscm", "single_action_pistol",
                    [] { return singleActionPistolLayout(detonicscm()); });

}  // namespace

}  // namespace layouts
