// apx: the double-action striker pistol, second template of the slide pistols. Against g17: a
// "double" trigger that draws and drops a striker left down, so a dry pull strikes again; a
// frame unit, a takedown lever and a grip panel of their own; the slide group hung from the
// carrier's far end; a barrel turning about a point well ahead of it; the controls on the frame
// and a restack of its own. czp10c, fn509, echelon45f and bu9 are its data with differences.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

namespace {

// The carrier and its travel: every stop a distance behind the closed slide.
void apxSlide(SlidePistol& g) {
    g.bolt = imagelessPart("bolt", -54, -209, 200, 80, {1, 0, 0, 0.01f});
    g.bolt.id = "bolt";
    // The family's slide speeds, pull and case throw's spread; a shorter barrel stretch with an
    // unlocking angle, a shorter stroke, and the case thrown harder.
    host::BoltTravel t = std::get<host::BoltTravel>(g17().bolt.mech);
    t.barrel_end_x = 95;
    t.barrel_action_per = 0.3;
    t.barrel_unlock_degree = 0.8;
    t.barrel_end_degree = 1.6;
    t.extract_x = 140;
    t.insert_x = 140;
    t.stop_x = 162;
    t.end_x = 172;
    t.inserting_tmp_done_per = 0.9;
    t.physics_force_x = 900;
    t.physics_force_y = -800;
    t.physics_rx_start = 80;
    t.physics_rx_end = 140;
    g.bolt.mech = t;

    g.slide.groupOffsetX = 388;
    g.slide.groupOffsetY = 73;
    g.slide.info = partInfo("スライド", "Slide", 70, 0, true, 260, -20);

    g.cockhandle = imagelessPart("cockhandle", -20, 0, 800, 100, {1, 1, 0, 0.01f});
    g.cockhandle.at.from = "bolt";
    g.cockhandle.storeOffsets = true;
    g.cockhandle.id = "cockhandle";
    g.cockhandle.type = "fixed";
    g.cockhandle.touch = "bolt";
}

// The barrel turns about a marker 50 above its line and well ahead of its rear end.
void apxBarrel(SlidePistol& g) {
    g.barrel.at = {36, -214, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -32;
    p.insert_y = -223;
    p.firepoint_x = -430;
    p.firepoint_y = -223;
    p.firepoint_trim_x = -180;
    p.firepoint_trim_y = -20;
    p.firepoint_trim_suppress_x = -10;
    p.firepoint_trim_suppress_y = -20;
    p.firepoint_move_width = -20;
    p.fire_scale = 1.8;
    p.fire_suppress_scale = 0.3;
    p.with_lockingblock = true;
    g.barrel.defaultIsScrew = 0;
    g.barrel.markerDx = -300;
    g.barrel.markerDyFromBarrel = -50;
    g.barrel.patterns = false;
    g.barrel.info = partInfo("バレル", "Barrel", -450, 110, true);

    g.muzzle.dy = -223;
    g.muzzle.readOffsetY = true;
    g.muzzle.groupIsMove = true;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -60, 10, true);
}

// The striker no touch reaches, and the double-action trigger with its blade: the pull breaks
// at -11 and ends at -13; it must come forward past -2 before the next.
void apxLockwork(SlidePistol& g) {
    g.hammer = imagelessPart("hammer", 274, -156, 10, 100, {0, 1, 0, 0.01f});
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.33, 0.66};
    g.hammer.mech = host::Hammer{0, 10, 55, 58, 33, false};
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 80, -80, false, 40, -100);

    g.trigger.at = {-45, -87, std::nullopt};
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 0, false, 30, 25);
    g.blade.dx = 39;
    g.blade.dy = -6;
    g.blade.anchor = {0.46, 0.24};
    g.blade.safety = {0, -14};
    g.blade.marker = {21, -70};
    g.blade.markerFromTrigger = true;
    // The flags all off: no magazine needed, nothing lets go of the striker.
    host::TriggerGroup& tg = g.blade.group;
    tg.action = "double";
    tg.start_degree = 0;
    tg.lock_degree = -2;
    tg.ready_degree = -2;
    tg.fire_degree = -11;
    tg.end_degree = -13;

    // Safe at 0, single fire turned to -36; the gun starts on single fire.
    g.selector.anchor = {0.69, 0.53};
    g.selector.at = {31, -152, std::nullopt};
    g.selector.noImageSize = engine::Point{1, 1};
    g.selector.noImageColor = {1, 0, 0, 0.01f};
    g.selector.startNo = 2;
    g.selector.isBody = false;
    host::Selector& sel = g.selector.selector;
    sel.lock_degree = 1;
    sel.move_speed = 1;
    sel.denyCockedFull = true;
    sel.denyCockedHalf = true;
    sel.denyBoltReady = true;
    sel.positions = {frameLeverPosition(0, true, 0, std::nullopt, true),
                     frameLeverPosition(-36, false, 1, "single", true)};
    g.selector.info = partInfo("セイフティ", "Safety lever", 0, 50, false, -10, -10);
}

// The push catch and the slide stop, whose pivot lies two widths ahead of it.
void apxControls(SlidePistol& g) {
    g.magazinecatch = partAt("magazinecatch", 90, -36);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "push";
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false);

    g.boltstop = turningStop(-96, -194, -2);
    g.boltstop.anchor = engine::Point{-2, 0};
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 0, 0, false, 200, 20);
}

// A double column hung by its top centre, stepping down and back from the top round, dropped
// out down and to the rear.
void apxMagazine(SlidePistol& g) {
    // The family's slide-out path, recoil and change; a column of its own.
    MagazineSpec& m = g.magazine;
    m = g17().magazine;
    m.dx = 189;
    m.dy = -210;
    m.anchor = {0.5, 0};
    m.startFromPart = true;
    m.readyDx = 0;
    m.readyDy = -13;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = -74;
    c.ammo_start_y = 28;
    c.ammo_start_degree = 8;
    c.ammo_ready_degree = 8;
    c.step_x = 5.4;
    c.step_y = 19;
    c.step_double_per = 1.5;
    c.ammo_width = 117;
    c.ammo_height = 40;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -60, 320, true);

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.screen_offset_x = 98;
    l.screen_offset_y = -18;
    l.start_insert_x = -90;
    l.start_insert_y = -70;
    l.medium_insert_x = -90;
    l.medium_insert_y = -50;
    l.slide_insert_x = -90;
    l.slide_insert_y = -15;
    l.end_insert_x = -23;
    l.end_insert_y = -15;
    l.ammo_height = 25;
    l.step_x = 8.2;
    l.follower_offset_x = 28;
    l.follower_offset_y = 26;
    l.follower_offset_first_x = 21;
    l.follower_offset_first_y = 18;
    l.step_double_per = 1.9;
}

// The frame with its rail, the grip panel and grip, and the still parts on frame and slide.
void apxBody(SlidePistol& g) {
    g.accessory.mountCategory = "receiverlower";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);

    PartSpec frame = framePart("receiverlower", -8, 31, Finish::OptionThenShadow,
                               partInfo("フレーム", "Frame", 180, -120, true), true);
    frame.rails = host::Strings{"bottom,-358,-145,-158"};
    PartSpec backstrap =
        movedByItem(framePart("backstrap", 256, 69, Finish::ShadowOnly,
                              partInfo("グリップパネル", "Grip panel", 20, -50, true), true));
    g.body = {
        {"receiverlower", frame},
        {"backstrap", backstrap},
        {"grip", movedByItem(framePart("grip", 240, 18, Finish::Neither,
                                       partInfo("グリップ", "Grip", 0, 0, false)))},
        {"mounter",
         framePart("mounter", -100, -210, Finish::OptionOnly,
                   partInfo("アクセサリーマウンター", "Accessory mounter", -110, 100, true))},
        {"unit", framePart("unit", 100, -106, Finish::Neither)},
        {"guide", framePart("guide", -216, -169, Finish::Neither,
                            partInfo("スプリングガイド", "Spring guide", 0, 0, false))},
        {"takedownlever", framePart("takedownlever", -35, -155, Finish::Neither,
                                    partInfo("テイクダウンレバー", "Takedown lever", 0, 0, false))},
        {"frontsight", slideSight("frontsight", -361, -262,
                                  partInfo("フロントサイト", "Front sight", 40, 50, true))},
        {"rearsight",
         slideSight("rearsight", 246, -263, partInfo("リアサイト", "Rear sight", 0, 15, true))},
    };
}

}  // namespace

SlidePistol apx() {
    SlidePistol g;
    g.gun_id = "apx";
    g.createPartsList = {
        "bolt",          "cocker",        "cockhandle", "unit",     "frontsight", "rearsight",
        "takedownlever", "guide",         "barrel",     "hammer",   "trigger",    "triggersafety",
        "receiverlower", "magazinecatch", "boltstop",   "selector", "backstrap",  "grip",
        "magazine",      "muzzle",        "accessory",  "mounter",  "firepoint",  "fireflash"};
    g.soundList = pistolSounds();
    g.transPartsList = {{"cocker", 0.5},  {"barrel", 0.5},    {"receiverlower", 0.3},
                        {"mounter", 0.4}, {"backstrap", 0.3}, {"selector", 0.5},
                        {"grip", 0.3},    {"magazine", 0.5},  {"boltstop", 0.5},
                        {"unit", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "backstrap"});

    apxSlide(g);
    apxBarrel(g);
    apxLockwork(g);
    apxControls(g);
    apxMagazine(g);
    apxBody(g);

    g.restack = apxRestack();
    g.effects = pistolEffects();
    g.effects.slideShadowAligned = true;
    g.cartridges.ammoRotate = {150, 45, 20, 150};
    g.cartridges.caseEndScale = 0.9;
    return g;
}

GUNSIM_REGISTER_GUN("apx", "slide_pistol", [] { return slidePistolLayout(apx()); });

}  // namespace layouts
