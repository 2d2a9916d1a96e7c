// backup380: the small double-action-only pistol. Against the template: a drawn carrier under a
// short slide, a touch zone standing off the carrier, the sights standing at the screen centre
// off the slide, a barrel whose front is its fire point, a hidden hammer no touch reaches and
// a trigger that works in double action only and not without a magazine, an invisible lever
// parked on fire whose other position is safe and decocking at once, a catch that slides back
// to let the magazine go and knocks home, no slide stop and no hold-open, a single column of
// rounds counted from the magazine, a rail-less frame with a spring guide, an ejector unit and
// a grip screw, and no back strap.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/sliding_catch.hpp"

namespace layouts {

namespace {

RestackOrder backup380Order() {
    RestackOrder o;
    o.push_back(removeRounds());
    o.push_back(insertRounds());
    // The catch lies behind the magazine.
    raiseAll(o, {"magazinecatch", "magazineGroup", "bolt", "guide", "barrel", "muzzle",
                 "barrel_center", "barrelGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup", "unit", "cockhandle"});
    o.push_back(withLayers("cocker"));
    raiseAll(o, {"frontsight", "rearsight", "selector"});
    o.push_back(withLayers("cocker_sub"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"cockerGroup", "boltstop"});
    o.push_back(withLayers("grip"));
    raiseAll(o, {"gripscrew", "mounter"});
    return o;
}

// A sight standing on its base line at the screen centre, moved by its item's offsets, on the
// frame's layer: it does not ride with the slide.
PartSpec centreSight(const char* category, host::PartInfo info) {
    PartSpec s = slideSight(category, 0, 0, std::move(info));
    s.container = "gunMain";
    s.shadowContainer = "gunShadow";
    return s;
}

void backup380SlideAndBarrel(DoubleActionPistol& g) {
    // The carrier is drawn: the fitted bolt's own image under the slide, with its own record.
    PartSpec bolt = partAt("bolt", -8, -153);
    bolt.id = "bolt";
    bolt.mech = g.bolt.mech;
    bolt.info = partInfo("ボルト", "Bolt", 100, -60, true);
    host::BoltTravel& t = std::get<host::BoltTravel>(bolt.mech);
    t.end_x = 115;
    t.barrel_end_x = 10;
    t.barrel_end_degree = 3;
    t.sound_x = 50;
    t.stop_x = 112;
    t.extract_x = 105;
    t.insert_x = 110;
    t.jammed_x = 60;
    t.close_speed = 140;
    t.physics_force_x = 700;
    t.physics_force_y = -900;
    // No slide stop: the hand cannot lock the slide open either.
    t.is_manualy_holdopen = false;
    g.bolt = bolt;

    g.cockhandle.noImageWidth = 525;
    g.cockhandle.noImageHeight = 100;
    g.cockhandle.at.dx = 7;
    g.cockhandle.at.dy = -6;

    g.slide.groupOffsetX = 267;
    g.slide.groupOffsetY = 54;
    g.slide.subOffset = engine::Point{-7, 5};
    g.slide.info = partInfo("スライド", "Slide", -80, 0, true, 140, 0);

    g.body["frontsight"] =
        centreSight("frontsight", partInfo("フロントサイト", "Front sight", 0, 0, false));
    g.body["rearsight"] =
        centreSight("rearsight", partInfo("リアサイト", "Rear sight", 0, 0, false));

    // The barrel's front is the fire point.
    g.barrel.at = {-280, -163, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -39;
    p.insert_y = -163;
    p.firepoint_x = -280;
    p.firepoint_y = -163;
    p.firepoint_trim_x = -100;
    p.firepoint_trim_y = -20;
    p.firepoint_trim_suppress_y = -20;
    p.fire_scale = 1;
    g.barrel.markerDy = -163 - 50;
    g.barrel.info = partInfo("バレル", "Barrel", 0, 0, false);

    g.muzzle.dy = -163;
    g.muzzle.patterns = false;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -90, 30, false);
}

void backup380Lockwork(DoubleActionPistol& g) {
    // The hammer lies hidden under the slide: only the trigger and the slide work it.
    g.hammer.at = {180, -100, std::nullopt};
    g.hammer.anchor = engine::Point{0.35, 0.67};
    host::Hammer& h = std::get<host::Hammer>(g.hammer.mech);
    h.full_degree = 55;
    h.end_degree = 58;
    g.hammer.touch.reset();
    g.hammer.finish = Finish::Neither;
    g.hammer.info = partInfo("ハンマー", "Hammer", 80, -80, false, 40, -100);

    // Every pull a full one; no shot without a magazine in the gun.
    TriggerSpec& tr = g.trigger;
    tr.at = {-90, -52, std::nullopt};
    tr.marker = {-90 + 26, -52 - 35};
    tr.markerAlpha.reset();  // the marker keeps the image-less part's own faint colour
    tr.info = partInfo("トリガー", "Trigger", -30, 40, true, 10, 30);
    host::TriggerGroup& tg = tr.group;
    tg.is_action_only = true;
    tg.hammer_unlink_is_safety = false;
    tg.hammer_unlink_is_holdopen = false;
    tg.hammer_unlink_is_safety_unable.reset();
    tg.is_nomagazine_lock = true;
    tg.ready_degree = 0;
    tg.lock_degree = -6;
    tg.fire_degree = -32;
    tg.end_degree = -40;

    // The lever is an invisible stub no touch reaches, parked on fire; its other position makes
    // safe and decocks at once.
    SelectorSpec& s = g.selector;
    s.anchor = {0.72, 0.48};
    s.at = {204, -226, std::nullopt};
    s.noImageSize = engine::Point{1, 1};
    s.noImageColor = {0, 1, 0, 0.01f};
    s.touch = false;
    s.startNo = 1;
    host::Selector& sel = s.selector;
    sel.lock_degree = -1;
    sel.denyBoltReady = false;
    host::SelectorPosition safeDecock = frameLeverPosition(-52, true, 0, std::nullopt, true);
    safeDecock.is_decock = true;
    sel.positions = {frameLeverPosition(0, false, 1, "single", true), safeDecock};
    s.info = partInfo("セイフティ", "Safety lever", 30, 20, false, 30, 15);
}

void backup380Controls(DoubleActionPistol& g) {
    // The catch below and behind the grip slides back 7 to let the magazine go, 8 to its end,
    // and is knocked home.
    PartSpec& c = g.magazinecatch;
    c.at = {196, 129, std::nullopt};
    c.anchor = engine::Point{0.2, 0.35};
    c.type = "right";
    host::SlidingCatch k;
    k.release_x = 7;
    k.end_x = 8;
    k.is_knock = true;
    k.knock_delay = 80;
    k.knock_start_speed = 66;
    k.knock_end_speed = 33;
    c.mech = k;
    slidesFromItsPlace(c);
    c.info = partInfo("マガジンキャッチ", "Magazine catch", 50, 0, true, 3, 40);

    // No slide stop: an invisible stub at the screen centre that holds nothing.
    PartSpec& stop = g.boltstop;
    stop.noImage = true;
    stop.noImageWidth = stop.noImageHeight = 1;
    stop.noImageColor = {0, 1, 0, 0.01f};
    stop.anchor = engine::Point{-1, 0.44};
    stop.at = {0, 0, std::nullopt};
    host::BoltStop& bs = std::get<host::BoltStop>(stop.mech);
    bs.end_degree = -4;
    bs.is_no_boltstop = true;
    stop.info = partInfo("スライドストップ", "Slide stop", 0, 0, false, 320, -180);
}

void backup380Magazine(DoubleActionPistol& g) {
    // A single column of rounds counted from the magazine's corner, dropped out down and back.
    MagazineSpec& m = g.magazine;
    m.dx = 26;
    m.dy = -139;
    m.startFromPart = true;
    m.readyDx = -8;
    m.readyDy = -20;
    m.endDx = 90;
    host::MagazineColumn& c = m.column;
    c.is_double_column = false;
    c.ammo_start_x = 52;
    c.ammo_start_y = 22;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 2;
    c.step_x = 7.5;
    c.step_y = 38;
    c.step_degree = 0;
    c.step_double_per = 1;
    c.recoil_degree = 25;
    c.recoil_back = 110;
    c.change_end_degree = -1.3;
    c.change_offset_y = -20;
    c.ammo_width = 97;
    c.ammo_height = 38;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 50, 300, true);

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = 30;
    l.screen_offset_y = -12;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = -108;
    l.start_insert_y = -68;
    l.slide_insert_y = -10;
    l.end_insert_x = -20;
    l.end_insert_y = -10;
    l.ammo_height = 57;
    l.step_x = 12;
    l.follower_offset_x = l.follower_offset_first_x = 18;
    l.follower_offset_y = l.follower_offset_first_y = 21;
}

void backup380Frame(DoubleActionPistol& g) {
    // No rail: the accessories clamp onto the frame where the accessory action finds room.
    PartSpec& f = g.body.at("receiverlower");
    f.at = {-5, -12, std::nullopt};
    f.rails.reset();
    f.info = partInfo("フレーム", "Frame", 30, -20, true);
    g.body.erase("backstrap");

    // The grip panels stand where the frame puts them whatever the fitted grip's offsets.
    PartSpec& grip = g.body.at("grip");
    grip.at = {134, 25, std::nullopt};
    grip.itemOffsetX = grip.itemOffsetY = false;
    grip.patterns = true;
    grip.info = partInfo("グリップ", "Grip", -20, 0, true);

    g.body["unit"] = framePart("unit", 81, -135, Finish::Neither);
    g.body["guide"] = framePart("guide", -133, -114, Finish::Neither,
                                partInfo("スプリングガイド", "Spring guide", -150, 20, true));
    g.body["gripscrew"] = framePart("gripscrew", 176, 20, Finish::Neither,
                                    partInfo("留めビス", "Screw", 30, -30, true));

    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {0, 0, std::nullopt};
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false);
}

}  // namespace

DoubleActionPistol backup380() {
    DoubleActionPistol g = hk45();
    g.gun_id = "backup380";
    g.createPartsList = {"bolt",          "cockhandle",    "cocker",   "unit",      "frontsight",
                         "rearsight",     "guide",         "barrel",   "hammer",    "trigger",
                         "receiverlower", "magazinecatch", "boltstop", "selector",  "grip",
                         "gripscrew",     "magazine",      "muzzle",   "accessory", "mounter",
                         "firepoint",     "fireflash"};
    g.transPartsList = {{"cocker", 0.5},        {"cocker_sub", 0.5}, {"barrel", 0.5},
                        {"receiverlower", 0.3}, {"mounter", 0.4},    {"selector", 0.5},
                        {"grip", 0.3},          {"magazine", 0.5},   {"boltstop", 0.5},
                        {"unit", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "cocker_sub", "grip"});

    backup380SlideAndBarrel(g);
    backup380Lockwork(g);
    backup380Controls(g);
    backup380Magazine(g);
    backup380Frame(g);

    g.effects.anchorX = 0.58;
    g.effects.anchorY = 0.5;
    g.restack = doubleActionRestack({"cockShadowGroup", "barrelShadowGroup", "triggerShadowGroup",
                                     "receiverlower_shadow", "magazine_shadow"},
                                    backup380Order());
    return g;
}

namespace {
GUNSIM_REGISTER_GUN("backup380", "double_action_pistol",
                    [] { return doubleActionPistolLayout(backup380()); });
}  // namespace

}  // namespace layouts
