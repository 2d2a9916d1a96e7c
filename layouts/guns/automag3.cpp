// automag3: the long-slide single-action pistol. Against the template: a barrel bushing and a
// plug that lie on the frame and that the slide carries along by their offsets from the slide
// image, a spring guide, an ejector unit and a slide stop plate on the frame, a second slide
// image that stays on the frame, the safety lever riding on the slide, whose safe position
// locks only the firing pin (trigger and hammer still move, nothing fires), a single-column
// magazine measured from its own corner, the port flash, and an order of its own that draws
// the slide image over the sights. automag5 is this gun's data with a few differences.
#include "layouts/guns/automag3.hpp"

#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder automagOrder() {
    RestackOrder o;
    o.push_back(raise("bolt"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    o.push_back(raise("guide"));
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "magazineGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup", "cockhandle", "plug"});
    o.push_back(withLayers("bushing"));
    raiseAll(o, {"frontsight", "rearsight"});
    o.push_back(withLayers("cocker_sub"));
    o.push_back(raise("unit"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(raise("housing"));
    o.push_back(withLayers("grip"));
    o.push_back(raise("gripscrew"));
    // The slide image comes after both sights, so that within the slide group it lies over
    // them.
    o.push_back(withLayers("cocker"));
    raiseAll(o, {"cockerGroup", "magazinecatch", "boltstop", "selector", "mounter"});
    return o;
}

// A part on the frame in front of the slide's nose that the slide carries along: hung by its
// right edge at its offset from the slide image, with no shadow of its own.
PartSpec carriedOnFrame(const char* category, double dx, double dy, host::PartInfo info) {
    PartSpec s = slideFollower(category, "cocker", dx, dy, std::move(info));
    s.anchor = engine::Point{1, 0.5};
    s.isBody = false;
    return s;
}

void automag3Slide(SingleActionPistol& g) {
    g.bolt.at = {55, -171, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.cock_end_x = 49;
    t.barrel_end_x = 70;
    t.barrel_end_degree = 0.7;
    t.jammed_x = 131;
    t.extract_x = 180;
    t.insert_x = 190;
    t.stop_x = 211;
    t.end_x = 215;
    t.physics_force_y = -900;
    // The bushing and the plug lie on the frame: the slide carries them along.
    t.is_bushing_sync = true;
    t.is_plug_sync = true;

    g.slide.subOffset = engine::Point{-288, 16};
    g.slide.info = partInfo("スライド", "Slide", -200, 10, true, 180, 5);

    g.body["unit"] = framePart("unit", 448, -118, Finish::Neither,
                               partInfo("イジェクター", "Ejector", 0, 0, false));
    g.body["bushing"] = carriedOnFrame(
        "bushing", -457, 7, partInfo("バレルブッシング", "Barrel bushing", -10, 0, true));
    g.body.at("bushing").patterns = true;
    g.body["plug"] = carriedOnFrame("plug", -277, 54, partInfo("プラグ", "Plug", -250, 40, true));

    // The sights are drawn as they come; their labels are not offered for customising.
    PartSpec& front = g.body.at("frontsight");
    front.at = {-368, -234, std::nullopt};
    front.info = partInfo("フロントサイト", "Front sight", 0, 0, false);
    PartSpec& rear = g.body.at("rearsight");
    rear.at = {424, -232, std::nullopt};
    rear.info = partInfo("リアサイト", "Rear sight", -60, 0, false);
    g.body["guide"] = framePart("guide", -225, -115, Finish::Neither,
                                partInfo("スプリングガイド", "Spring guide", -90, 60, true));

    g.barrel.at = {151, -151, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = 40;
    p.insert_y = -176;
    p.firepoint_y = -176;
    p.firepoint_trim_x = -240;
    p.fire_scale = 3.5;
    g.barrel.patterns = true;
    g.barrel.info = partInfo("バレル", "Barrel", -680, 0, true);
    // The muzzle's label stays put whatever device is fitted, and is not offered.
    g.muzzle.dy = -176;
    g.muzzle.infoLessItemOffsetX = false;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -40, -10, false);
}

void automag3Lockwork(SingleActionPistol& g) {
    g.hammer.anchor = engine::Point{0.333, 0.788};
    g.hammer.at = {403, -114, std::nullopt};
    g.hammer.mech = host::Hammer{0, 10, 62, 64, 33, false};
    g.hammer.info = partInfo("ハンマー", "Hammer", 80, -80, true, 50, -80);

    TriggerSpec& tr = g.trigger;
    tr.at = {102, -42, std::nullopt};
    tr.marker = {102 + 50, -42 - 34};
    tr.info = partInfo("トリガー", "Trigger", -70, 60, true, 0, 40);
    host::TriggerGroup& tg = tr.group;
    tg.hammer_unlink_is_safety = true;
    tg.hammer_unlink_is_holdopen = true;
    tg.is_need_magazine = false;
    tg.lock_degree = -1;
    tg.fire_degree = -12;
    tg.end_degree = -13;

    // The lever rides on the slide and turns up, anticlockwise, onto safe, where it locks only
    // the firing pin; it goes there over any hammer, with the slide home.
    SelectorSpec& sel = g.selector;
    sel.container = "cockerGroup";
    sel.anchor = {0.767, 0.472};
    sel.at = {454, -190, std::nullopt};
    host::Selector& s = sel.selector;
    s.denyCockedFull = false;
    s.denyCockedHalf = false;
    s.denyBoltReady = true;
    s.is_lock_firingpin_only = true;
    // Safe does not hold the slide open here.
    s.isSafetyHoldOpen.reset();
    s.positions = {frameLeverPosition(0, false, 1, "single", true),
                   frameLeverPosition(-57, true, 0, std::nullopt, true)};
    sel.info = partInfo("セイフティ", "Safety lever", -110, 10, true, -100, 40);

    g.magazinecatch.at = {195, -29, std::nullopt};
    g.magazinecatch.info->custom_offset_y = 10;
    // The slide stop is moved by its item's offsets.
    g.boltstop.anchor = engine::Point{0.089, 0.34};
    g.boltstop.at = {74, -114, std::nullopt};
    std::get<host::BoltStop>(g.boltstop.mech).end_degree = -4;
    g.boltstop.itemOffsetX = g.boltstop.itemOffsetY = true;
    g.boltstop.info->custom_offset_x = 30;
}

void automag3Magazine(SingleActionPistol& g) {
    // A single column whose top round is placed from the magazine's own corner.
    MagazineSpec& m = g.magazine;
    m.dx = 160;
    m.dy = -167;
    m.startFromPart = true;
    m.readyDx = -4;
    m.readyDy = -20;
    m.endDx = 190;
    m.info.custom_offset_x = 30;
    m.info.custom_offset_y = 270;
    host::MagazineColumn& c = m.column;
    c.is_double_column = false;
    c.ammo_start_x = 100;
    c.ammo_start_y = 30;
    c.ammo_ready_degree = 2;
    c.step_x = 11.9;
    c.step_y = 33;
    c.ammo_width = 163;
    c.ammo_height = 35;

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = 100;
    l.start_insert_y = -60;
    l.medium_insert_y = -38;
    l.slide_insert_y = l.end_insert_y = -25;
    l.end_insert_x = 4;
    l.ammo_height = 42;
    l.step_x = 13.2;
    l.follower_offset_x = 36;
    l.follower_offset_y = 22;
    l.follower_offset_first_x = 33;
    l.follower_offset_first_y = 15;
    l.step_double_per = 2;

    g.cartridges.ammoRotate = {190, 41, 20, 150};
}

void automag3Frame(SingleActionPistol& g) {
    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {140, 51, std::nullopt};
    frame.info->custom_offset_y = -110;
    PartSpec& grip = g.body.at("grip");
    grip.at = {316, 55, std::nullopt};
    grip.itemOffsetX = grip.itemOffsetY = true;
    grip.info->custom_offset_x = 40;
    grip.info->custom_offset_y = 0;
    PartSpec& screw = g.body.at("gripscrew");
    screw.at = {340.5, 73.5, std::nullopt};
    screw.info->custom_offset_x = 30;
    screw.info->custom_offset_y = -130;
    g.body["housing"] =
        framePart("housing", 273, -83, Finish::Neither,
                  partInfo("スライドストッププレート", "Slide stop plate", -10, -30, true));
    g.body.at("mounter").at = {46, -146, std::nullopt};
}

}  // namespace

SingleActionPistol automag3() {
    SingleActionPistol g = browninghp();
    g.gun_id = "automag3";
    g.createPartsList = {"bolt",       "cocker",     "unit",          "bushing",       "plug",
                         "cockhandle", "frontsight", "rearsight",     "guide",         "barrel",
                         "hammer",     "trigger",    "receiverlower", "magazinecatch", "boltstop",
                         "selector",   "grip",       "gripscrew",     "housing",       "magazine",
                         "muzzle",     "accessory",  "mounter",       "firepoint",     "fireflash"};
    g.transPartsList = {{"cocker", 0.5},   {"cocker_sub", 0.5},    {"cockhandle", 0.5},
                        {"bushing", 0.5},  {"plug", 0.5},          {"housing", 0.5},
                        {"barrel", 0.5},   {"receiverlower", 0.3}, {"mounter", 0.4},
                        {"selector", 0.3}, {"grip", 0.3},          {"magazine", 0.5}};
    addLayerRows(g.transPartsList,
                 {"receiverlower", "cocker", "grip", "barrel", "cocker_sub", "bushing"});

    automag3Slide(g);
    automag3Lockwork(g);
    automag3Magazine(g);
    automag3Frame(g);
    g.restack = singleActionRestack(automagOrder());
    g.effects = singleActionEffects(true);
    return g;
}

GUNSIM_REGISTER_GUN("automag3", "single_action_pistol",
                    [] { return singleActionPistolLayout(automag3()); });

}  // namespace layouts
