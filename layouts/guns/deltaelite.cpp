// deltaelite: the full-size single-action pistol with a grip safety. Against the template: the
// slide assembly further back with a barrel bushing and a recoil-spring plug riding in the slide
// group at the slide's nose, a spring guide under the barrel, a trigger that slides straight back
// through its stops, a grip safety that must be pressed in before the trigger lets the hammer
// fall, a second frame image under the slide, a spring housing at the grip's heel, a single
// column of larger rounds, a muzzle flash drawn half as large again, and an order of its own.
#include "layouts/families/single_action_pistol/single_action_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// A part at the slide's nose riding in the slide group, hung by its right edge.
PartSpec noseRider(const char* category, double dx, double dy, host::PartInfo info, bool patterns) {
    PartSpec s = slideRider(category, dx, dy, std::move(info));
    s.anchor = engine::Point{1, 0.5};
    s.finish = Finish::ShadowOnly;
    s.patterns = patterns;
    return s;
}

RestackOrder deltaeliteOrder() {
    RestackOrder o;
    o.push_back(raise("bolt"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"guide", "barrel", "barrel_center"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "magazineGroup", "hammer", "gripsafety", "trigger",
                 "trigger_center", "triggerGroup", "cockhandle", "plug"});
    o.push_back(withLayers("bushing"));
    o.push_back(withLayers("cocker"));
    // The second frame image lies under the slide group, the housing and the frame.
    raiseAll(o, {"frontsight", "rearsight", "receiverlower_flame", "cockerGroup"});
    o.push_back(withLayers("housing"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(raise("magazinecatch"));
    o.push_back(withLayers("grip"));
    raiseAll(o, {"gripscrew", "selector", "boltstop", "mounter"});
    return o;
}

SingleActionPistol deltaelite() {
    SingleActionPistol g = browninghp();
    g.gun_id = "deltaelite";
    g.createPartsList = {"bolt",          "cocker",
                         "bushing",       "plug",
                         "cockhandle",    "frontsight",
                         "rearsight",     "barrel",
                         "hammer",        "gripsafety",
                         "guide",         "trigger",
                         "receiverlower", "receiverlower_flame",
                         "magazinecatch", "boltstop",
                         "selector",      "grip",
                         "gripscrew",     "housing",
                         "magazine",      "muzzle",
                         "accessory",     "mounter",
                         "firepoint",     "fireflash"};
    g.transPartsList = {{"cockhandle", 0.5},
                        {"bushing", 0.5},
                        {"plug", 0.5},
                        {"housing", 0.5},
                        {"barrel", 0.5},
                        {"receiverlower", 0.3},
                        {"receiverlower_flame", 0.3},
                        {"mounter", 0.4},
                        {"selector", 0.3},
                        {"grip", 0.3},
                        {"magazine", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "grip", "bushing", "housing"});

    // The slide runs further back and throws the case higher.
    g.bolt.at = {-10, -176, std::nullopt};
    host::BoltTravel t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 210;
    t.stop_x = 199;
    t.barrel_end_x = 140;
    t.extract_x = 177;
    t.insert_x = 187;
    t.jammed_x = 131;
    t.physics_force_y = -900;
    g.bolt.mech = t;
    g.slide.info.custom_offset_x = -110;

    g.body.at("frontsight").at = {-355, -245, std::nullopt};
    g.body.at("rearsight").at = {307, -242, std::nullopt};
    g.body.at("rearsight").info = partInfo("リアサイト", "Rear sight", 0, 50, true);
    g.body["bushing"] = noseRider(
        "bushing", -311, -15, partInfo("バレルブッシング", "Barrel bushing", -150, 80, true), true);
    g.body["plug"] = noseRider("plug", -274, 43, partInfo("プラグ", "Plug", -70, 150, true), false);
    g.body["guide"] = framePart("guide", -205, -122, Finish::Neither,
                                partInfo("スプリングガイド", "Spring guide", -130, 40, true));

    g.barrel.at = {112, -165, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = 40;
    p.insert_y = -183;
    p.firepoint_y = -185;
    p.firepoint_trim_x = -220;
    p.fire_scale = 2.2;
    g.barrel.info = partInfo("バレル", "Barrel", -330, 60, true);
    g.muzzle.dy = -185;
    g.muzzle.infoLessItemOffsetX = false;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -40, -10, true);

    g.hammer.anchor = engine::Point{0.28, 0.75};
    g.hammer.at = {360, -120, std::nullopt};
    g.hammer.mech = host::Hammer{0, 10, 63, 65, 33, false};

    // The grip safety turns in about its top as the hand closes on the grip.
    PartSpec grip = framePart("gripsafety", 395, -93, Finish::ShadowOnly,
                              partInfo("グリップセイフティ", "Grip safety", 30, 90, true));
    grip.anchor = engine::Point{0.48, 0.09};
    grip.id = "gripsafety";
    grip.mech = host::GripSafety{"rotation", 0, 1, 4};
    grip.touch = "gripsafety";
    grip.anchorUpdate = true;
    g.body["gripsafety"] = grip;

    // The trigger slides straight back, its group standing where the trigger does.
    slideStraightBack(g.trigger, 145, -5, partInfo("トリガー", "Trigger", -120, 0, true, -60, -20));

    g.selector.anchor = {0.86, 0.42};
    g.selector.at = {398, -100, std::nullopt};
    g.selector.selector.denyCockedHalf = false;
    g.selector.selector.isSafetyHoldOpen = std::nullopt;

    g.magazinecatch.at = {173, 0, std::nullopt};
    g.boltstop.anchor = engine::Point{0.12, 0.5};
    g.boltstop.at = {50, -114, std::nullopt};
    g.boltstop.mech = host::BoltStop{false, 0, -5, false};

    // A single column of larger rounds in a longer path out of the grip.
    MagazineSpec& m = g.magazine;
    m.dx = 130;
    m.dy = -147;
    m.readyDy = -30;
    m.endDx = 150;
    m.info.custom_offset_y = 260;
    host::MagazineColumn& c = m.column;
    c.is_double_column = false;
    c.ammo_start_x = 220;
    c.ammo_start_y = -105;
    c.step_x = 13;
    c.step_y = 43;
    c.recoil_degree = 15;
    c.recoil_back = 200;
    c.ammo_width = 129;
    c.ammo_height = 44;
    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = 110;
    l.start_insert_y = -70;
    l.slide_insert_y = l.end_insert_y = -15;
    l.ammo_height = 60;
    l.step_x = 22;
    l.follower_offset_x = l.follower_offset_first_x = 29;
    l.follower_offset_y = l.follower_offset_first_y = 30;
    l.step_double_per = 2;
    g.cartridges.ammoRotate = {150, 54, 20, 150};

    g.body.at("receiverlower").at = {130, 80, std::nullopt};
    PartSpec flame = framePart("receiverlower_flame", 198, -159, Finish::Neither);
    g.body["receiverlower_flame"] = flame;
    PartSpec& gripPanels = g.body.at("grip");
    gripPanels.at = {312, 85, std::nullopt};
    gripPanels.itemOffsetX = gripPanels.itemOffsetY = true;
    gripPanels.info->custom_offset_x = -20;
    g.body.at("gripscrew").at = {312, 86, std::nullopt};
    g.body.at("gripscrew").info = partInfo("留めビス", "Screw", 40, 10, true);
    PartSpec housing = movedByItem(
        framePart("housing", 425, 178, Finish::ShadowOnly,
                  partInfo("スプリングハウジング", "Spring housing", 40, -40, true), true));
    g.body["housing"] = housing;
    g.body.at("mounter").at = {-15, -146, std::nullopt};
    g.body.at("mounter").info->custom_offset_y = -70;

    // The main fire emitter is drawn half as large again.
    for (EffectStep& s : g.effects.steps)
        if (s.emitter && s.emitter->name == "FireBarrett")
            s.emitter->scaleX = s.emitter->scaleY = 1.5;
    g.tutorialMagStep = std::nullopt;
    g.restack = singleActionRestack(deltaeliteOrder(), true);
    // The shadows of the parts at the slide's nose lie under the slide's, in their parts'
    // order, and the spring housing's with them.
    insertAfter(g.restack, "magazine_shadow",
                {raise("plug_shadow"), raise("bushing_shadow"), raise("housing_shadow")});
    return g;
}

GUNSIM_REGISTER_GUN("deltaelite", "single_action_pistol",
                    [] { return singleActionPistolLayout(deltaelite()); });

}  // namespace

}  // namespace layouts
