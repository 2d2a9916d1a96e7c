// 57mk3: against the template, a longer-travelling slide whose barrel unlocks without tilting,
// thrown cases flung harder, a hammer hidden inside the frame (an invisible strip the thumb
// still cocks through the slide's rear), a single-action trigger that needs the magazine in, a
// frame lever drawn on safe and started on fire, a slide stop hung from its top corner, a
// narrow double column of small bottle-necked rounds, a railed frame with a takedown lever and
// no grip screw.
#include "layouts/guns/57mk3.hpp"

#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

void mk3SlideAndBarrel(HammerPistol& g) {
    g.bolt.at = {18, -202, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 215;
    t.stop_x = 205;
    t.barrel_end_x = 60;
    t.barrel_end_degree = 0;
    t.close_speed = 100;
    t.physics_force_x = 900;
    t.physics_force_y = -800;
    t.physics_rx_start = 80;
    t.physics_rx_end = 140;
    g.slide.info = partInfo("スライド", "Slide", -150, 10, true, 230, -10);

    // A flatter, longer zone reaching back over the slide's rear.
    g.cockhandle.at.dx = -20;
    g.cockhandle.noImageWidth = 800;
    g.cockhandle.noImageHeight = 100;

    g.body.at("frontsight").at = {-331, -237, std::nullopt};
    // The rear sight's label stands in one place whichever sight is fitted.
    PartSpec& rear = g.body.at("rearsight");
    rear.at = {215, -229, std::nullopt};
    rear.info = partInfo("リアサイト", "Rear sight", -10, 0, true);
    rear.infoLessItemOffsets = true;

    g.barrel.at = {65, -170, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -34;
    p.insert_y = -194;
    p.firepoint_y = -194;
    p.firepoint_trim_x = -200;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_y = 0;
    p.fire_scale = 2;
    g.muzzle.dy = -194;
}

void mk3Lockwork(HammerPistol& g) {
    // Nothing of the hammer shows: a strip at its place takes the thumb, with no shadow.
    PartSpec h = imagelessPart("hammer", 300, -150, 10, 100, {0, 1, 0, 0.01f});
    h.anchor = g.hammer.anchor;
    h.id = g.hammer.id;
    h.mech = g.hammer.mech;
    h.touch = g.hammer.touch;
    h.takesRotation = true;
    h.info = partInfo("ハンマー", "Hammer", 80, -80, false, 60, -80);
    g.hammer = h;

    TriggerSpec& t = g.trigger;
    t.at = {-7, -60, std::nullopt};
    t.marker = {59, -110};
    t.info = partInfo("トリガー", "Trigger", 0, 0, false, 40, 30);
    host::TriggerGroup& tg = t.group;
    tg.action = "single";
    // The lever on safe leaves the hammer free; without a magazine the trigger holds it.
    tg.hammer_unlink_is_safety_unable.reset();
    tg.is_need_magazine = true;
    tg.ready_degree = 0;
    tg.lock_degree = -10;
    tg.fire_degree = -25;
    tg.end_degree = -35;
}

void mk3Controls(HammerPistol& g) {
    g.selector.anchor = {0.67, 0.555};
    g.selector.at = {47, -140, std::nullopt};
    g.selector.startNo = 2;
    g.selector.selector.positions = {frameLeverPosition(0, true, 0, std::nullopt, true),
                                     frameLeverPosition(-38, false, 1, "single", true)};
    g.selector.info = partInfo("セイフティ", "Safety lever", 0, 0, false, -10, -10);

    g.magazinecatch.at = {149, 15, std::nullopt};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 5, -1);

    // Hung from its top right corner, it turns down and forward into the slide's notch.
    g.boltstop.anchor = engine::Point{1, 0};
    g.boltstop.at = {260, -148, std::nullopt};
    std::get<host::BoltStop>(g.boltstop.mech).end_degree = 5;
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 0, 0, false, -60, 10);
}

void mk3Magazine(HammerPistol& g) {
    // A long, narrow column: the first round stands from the magazine's own corner.
    MagazineSpec& m = g.magazine;
    m.dx = 92;
    m.dy = -201;
    m.startFromPart = true;
    m.readyDx = -5;
    m.readyDy = -22;
    m.endDx = 120;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 95;
    c.ammo_start_y = 29;
    c.step_x = 3.9;
    c.step_y = 16;
    c.ammo_width = 165;
    c.ammo_height = 31;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 0, 250, true);

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 105;
    l.start_insert_y = -65;
    l.medium_insert_y = -50;
    l.slide_insert_y = -28;
    l.end_insert_x = 18;
    l.end_insert_y = -28;
    l.ammo_height = 20;
    l.step_x = 5.8;
    l.follower_offset_x = 34;
    l.follower_offset_y = 10;
    l.follower_offset_first_x = 34;
    l.follower_offset_first_y = 12;
    l.step_double_per = 1;

    g.cartridges.ammoRotate = {196, 38, 20, 150};
}

void mk3Frame(HammerPistol& g) {
    PartSpec& f = g.body.at("receiverlower");
    f.at = {7, 58, std::nullopt};
    f.rails = host::Strings{"bottom,-355,-160,-155"};
    f.info = partInfo("フレーム", "Frame", 170, -160, true);
    PartSpec& grip = g.body.at("grip");
    grip.at = {272, 124, std::nullopt};
    grip.info = partInfo("グリップ", "Grip", 0, -30, true);
    g.body.erase("gripscrew");
    g.body["takedownlever"] =
        framePart("takedownlever", -104, -147, Finish::Neither,
                  partInfo("テイクダウンレバー", "Takedown lever", 0, 0, false));
    g.body.at("mounter").at = {-88, -186, std::nullopt};
    g.body.at("mounter").info =
        partInfo("アクセサリーマウンター", "Accessory mounter", 90, -50, true);
}

void mk3Restack(HammerPistol& g) {
    RestackOrder& o = g.restack;
    removeEntry(o, "hammer_shadow");
    removeEntry(o, "gripscrew");
    // The front sight lies beneath the slide image in the slide group.
    removeEntry(o, "frontsight");
    insertAfter(o, "triggerGroup", {raise("frontsight")});
    insertAfter(o, "selector", {raise("takedownlever")});
    // The hidden hammer's strip lies over the slide's touch zone, which spans the whole slide:
    // where the strip lies the thumb finds the hammer, everywhere else the hand takes the slide.
    // Both are unseen, so the picture is the same.
    removeEntry(o, "hammer");
    insertAfter(o, "cockhandle", {raise("hammer")});
}

}  // namespace

HammerPistol fn57mk3() {
    HammerPistol g = cz75b();
    g.gun_id = "57mk3";
    g.createPartsList = {"bolt",          "cocker",    "cockhandle", "frontsight", "rearsight",
                         "takedownlever", "barrel",    "hammer",     "trigger",    "receiverlower",
                         "magazinecatch", "boltstop",  "selector",   "grip",       "magazine",
                         "muzzle",        "accessory", "mounter",    "firepoint",  "fireflash"};
    mk3SlideAndBarrel(g);
    mk3Lockwork(g);
    mk3Controls(g);
    mk3Magazine(g);
    mk3Frame(g);
    mk3Restack(g);
    return g;
}

GUNSIM_REGISTER_GUN("57mk3", "hammer_pistol", [] { return hammerPistolLayout(fn57mk3()); });

}  // namespace layouts
