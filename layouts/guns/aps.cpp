// aps: the select-fire double-action pistol. Against the template: a carrier drawn from an image
// of its own; a barrel the slide neither moves nor tilts; a lever riding on the slide that
// turns through safe, single and full fire; a hammer the safe lever holds; a trigger whose pull
// locks one degree short of the break; a catch at the heel of the grip that slides back to let
// the magazine go; a trigger guard and a grip screw of their own; no rail on the frame and no
// back strap; rounds drawn smaller; and the whole gun hung by another point.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/sliding_catch.hpp"

namespace layouts {

namespace {

RestackOrder apsOrder() {
    RestackOrder o;
    o.push_back(removeRounds());
    o.push_back(insertRounds());
    // The trigger and its guard lie behind the barrel group.
    raiseAll(o, {"magazineGroup", "bolt", "trigger", "trigger_center", "triggerGroup"});
    o.push_back(withLayers("triggerguard"));
    o.push_back(raise("barrel"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrel_center", "barrelGroup", "hammer", "cockhandle"});
    o.push_back(withLayers("cocker"));
    raiseAll(o, {"frontsight", "rearsight", "selector", "magazinecatch"});
    o.push_back(withLayers("cocker_sub"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("grip"));
    raiseAll(o, {"gripscrew", "cockerGroup", "boltstop"});
    o.push_back(withLayers("mounter"));
    return o;
}

// The drawn carrier, the slide hung by the middle of its lower edge, and a barrel that stays.
void apsSlideAndBarrel(DoubleActionPistol& g) {
    PartSpec bolt = partAt("bolt", 2, -220);
    bolt.id = "bolt";
    host::BoltTravel t = std::get<host::BoltTravel>(g.bolt.mech);
    t.cock_end_x = 50;
    t.barrel_end_x = 0;
    t.barrel_action_per = 0.99;
    t.barrel_end_degree = 0;
    t.barrel_unlock_degree.reset();
    t.sound_x = 80;
    t.jammed_x = 70;
    t.extract_x = 180;
    t.insert_x = 182;
    t.stop_x = 230;
    t.end_x = 235;
    t.close_speed = 60;
    t.ammo_insert_speed = 60;
    t.physics_force_x = 300;
    t.physics_force_y = -900;
    bolt.mech = t;
    g.bolt = bolt;

    g.cockhandle.noImageWidth = 650;
    g.cockhandle.noImageHeight = 120;
    g.cockhandle.at.dx = -20;
    g.slide.groupAnchor = {0.5, 1};
    g.slide.groupOffsetX = 0;
    g.slide.groupOffsetY = 70;
    g.slide.subOffset = engine::Point{20, -8};
    g.slide.info = partInfo("スライド", "Slide", 0, 0, true, 120, 5);

    g.body["frontsight"] = slideSight("frontsight", -405, -267,
                                      partInfo("フロントサイト", "Front sight", 0, 20, true));
    g.body["rearsight"] =
        slideSight("rearsight", 233, -265, partInfo("リアサイト", "Rear sight", 0, 0, false));

    g.barrel.at = {109, -231, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = 60;
    p.insert_y = -231;
    p.firepoint_x = -410;
    p.firepoint_y = -231;
    p.firepoint_trim_x = -120;
    p.firepoint_trim_y = -10;
    p.firepoint_trim_suppress_y = -20;
    p.fire_scale = 1;
    p.with_lockingblock.reset();
    g.barrel.markerDx = 20;
    g.barrel.markerDy.reset();
    g.barrel.info = partInfo("バレル", "Barrel", -400, 50, true);

    g.muzzle.dy = -231;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -30, 60, true);
}

// Safe, single and full: the lever turns down from safe through single to full. Between the
// two ends it reads a drag toward full as full's pair and one toward safe as safe's.
std::vector<host::SelectorPosition> selectFirePositions() {
    host::SelectorPosition safe = frameLeverPosition(160, true, 0, std::nullopt, true);
    safe.is_y_reverse = false;
    safe.need_cock_degree = 0;
    safe.is_need_cock_degree_reverse = false;
    host::SelectorPosition single;
    single.degree = 100;
    single.fire_num = 1;
    single.mode = "single";
    single.move_both = true;
    single.is_x_plus_reverse = true;
    single.is_y_plus_reverse = true;
    single.is_x_minus_reverse = true;
    single.is_y_minus_reverse = false;
    host::SelectorPosition full = frameLeverPosition(0, false, 999, "full", true);
    return {safe, single, full};
}

void apsLockworkAndControls(DoubleActionPistol& g) {
    // The safe lever holds the hammer at 35, between half and full cock.
    g.hammer.at = {405, -169, std::nullopt};
    g.hammer.anchor = engine::Point{0.512, 0.777};
    g.hammer.mech = host::Hammer{0, 10, 72, 78, 33, false, 35, true};
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -60, true, 40, -100);

    TriggerSpec& tr = g.trigger;
    tr.at = {40, -62, std::nullopt};
    tr.marker = {40 + 67, -62 - 84};
    tr.markerAlpha.reset();  // the marker keeps the image-less part's own faint colour
    tr.info = partInfo("トリガー", "Trigger", 0, -30, true, 40, 30);
    host::TriggerGroup& tg = tr.group;
    tg.hammer_unlink_is_safety = false;
    tg.hammer_unlink_is_holdopen = false;
    tg.hammer_unlink_is_safety_unable.reset();
    tg.ready_lock_degree = -27;
    tg.fire_degree = -28;
    tg.end_degree = -30;

    g.selector.anchor = {0.318, 0.485};
    g.selector.at = {300, -219, std::nullopt};
    g.selector.container = "cockerGroup";
    g.selector.startNo = 3;
    g.selector.selector.lock_degree = -1;
    g.selector.selector.denyBoltReady = false;
    g.selector.selector.positions = selectFirePositions();
    g.selector.info = partInfo("セイフティ", "Safety lever", 20, 20, true, -30, 0);

    // The catch at the heel of the grip slides 7 back to let the magazine go.
    g.magazinecatch.type = "right";
    g.magazinecatch.anchor.reset();
    g.magazinecatch.at = {374, 261, std::nullopt};
    g.magazinecatch.mech =
        host::SlidingCatch{0, 7, 8, 150, 66, 33, std::nullopt, std::nullopt, std::nullopt};
    slidesFromItsPlace(g.magazinecatch);
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 3, 30);

    // The slide stop turns about a point one of its own widths ahead of it.
    g.boltstop.at = {70, -158, std::nullopt};
    g.boltstop.anchor = engine::Point{-1, 0.3};
    g.boltstop.mech = host::BoltStop{false, 0, -4, false};
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 100, 0, true, 130, 0);
}

// The frame without a rail, its trigger guard, the grip and its screw where the back strap
// would be, and the mounter, each taking colour patterns but the screw.
void apsFrame(DoubleActionPistol& g) {
    g.body.erase("backstrap");
    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {87, 21, std::nullopt};
    frame.rails.reset();
    frame.info = partInfo("フレーム", "Frame", 90, -90, true);
    g.body["triggerguard"] =
        framePart("triggerguard", 58, -50, Finish::Neither,
                  partInfo("トリガーガード", "Trigger guard", -60, 70, true), true);
    PartSpec& grip = g.body.at("grip");
    grip.at = {300, 71, std::nullopt};
    grip.patterns = true;
    grip.info = partInfo("グリップ", "Grip", 0, -60, true);
    g.body["gripscrew"] = framePart("gripscrew", 340, 192, Finish::Neither,
                                    partInfo("留めビス", "Screw", 0, -70, true));
    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-70, -210, std::nullopt};
    mounter.patterns = true;
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", -60, 10, true);
}

// A staggered column of small rounds placed from the magazine; a short path out of the grip.
void apsMagazine(DoubleActionPistol& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 120;
    m.dy = -230;
    m.startFromPart = true;
    m.readyDx = -8;
    m.readyDy = -22;
    m.endDx = 80;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -5, 320, true);
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 69;
    c.ammo_start_y = 30;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = 3.8;
    c.step_y = 20;
    c.step_degree = 0;
    c.recoil_degree = 5;
    c.change_end_degree = -1.3;
    c.change_offset_y = -20;
    c.ammo_width = 100;
    c.ammo_height = 38;

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 80;
    l.screen_offset_y = -8;
    l.start_insert_y = -68;
    l.slide_insert_y = -12;
    l.end_insert_x = 8;
    l.end_insert_y = -12;
    l.step_x = 8.4;
    l.follower_offset_x = 72;
    l.follower_offset_y = 20;
    l.follower_offset_first_x = 65;
    l.follower_offset_first_y = 20;

    // Rounds are drawn smaller than their sheet: in the magazine, and inserted or taken back
    // out of the chamber; the spinning cases are cut 130 by 50.
    Cartridges& k = g.cartridges;
    k.magazineRoundScale = 0.95;
    k.insertScale = 0.9;
    k.removeRoundScale = 0.9;
    k.ammoRotate = {130, 50, 20, 150};
    k.caseEndScale = 0.85;
}

DoubleActionPistol aps() {
    DoubleActionPistol g = hk45();
    g.gun_id = "aps";
    g.createPartsList = {"bolt",          "cockhandle", "cocker",    "frontsight", "rearsight",
                         "triggerguard",  "barrel",     "hammer",    "trigger",    "receiverlower",
                         "magazinecatch", "boltstop",   "selector",  "grip",       "gripscrew",
                         "magazine",      "muzzle",     "accessory", "mounter",    "firepoint",
                         "fireflash"};
    g.transPartsList = {{"cocker", 0.5},        {"cocker_sub", 0.5}, {"barrel", 0.5},
                        {"receiverlower", 0.3}, {"mounter", 0.4},    {"selector", 0.5},
                        {"grip", 0.3},          {"magazine", 0.5},   {"boltstop", 0.5}};
    addLayerRows(g.transPartsList,
                 {"receiverlower", "cocker", "cocker_sub", "grip", "triggerguard", "mounter"});

    apsSlideAndBarrel(g);
    apsLockworkAndControls(g);
    apsFrame(g);
    apsMagazine(g);
    g.effects.anchorX = 0.65;
    g.effects.anchorY = 0.4;
    g.restack = doubleActionRestack(hk45Shadows(), apsOrder());
    return g;
}

GUNSIM_REGISTER_GUN("aps", "double_action_pistol", [] { return doubleActionPistolLayout(aps()); });

}  // namespace

}  // namespace layouts
