// bm12: the other submachine gun with a grip safety. Against the template: a bolt standing
// further forward with a longer stroke, its cocker riding on it and the cocking handle ahead
// of it; a drawn hammer; a single-stage trigger; a push selector stepping full and single, safe
// only on the push safety; the grip safety pressed forward; a turning magazine catch; a
// magazine ahead of the grip that drops forward and turns as it falls; a fixed stock and a
// fixed foregrip; the rear cap as "cover" and the front cap as "muzzle", with no barrel nut and
// no side rail; an inner receiver; accessories on the upper receiver; smaller cases thrown.
#include "layouts/families/cbjms/cbjms.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/push_controls.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

namespace {

void bm12Lists(GripSafetySmg& g) {
    g.createPartsList = {
        "bolt",       "barrel",        "cover",         "muzzle",        "hammer",
        "trigger",    "mounter",       "receiverupper", "cocker",        "cockhandle",
        "foregrip",   "receiverlower", "receiverinner", "magazinecatch", "boltstop",
        "stock",      "selector",      "safety",        "grip",          "gripscrew",
        "gripsafety", "magazine",      "accessory",     "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5}, {"foregrip", 0.3},      {"mounter", 0.4},
                        {"stock", 0.5},  {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"cover", 0.3},  {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"foregrip", "cover", "barrel", "receiverupper", "receiverlower",
                                    "grip", "stock", "muzzle"});
    g.effects.anchorX = 0.55;

    // Cases spin from a sheet of 150 x 45 frames, thrown at 0.7 of their size and shrinking to
    // 0.5; a round taken out of the chamber is drawn at 0.7, a round in the magazine at its own.
    g.cartridges.ammoRotate = {150, 45, 20, 100};
    g.cartridges.caseStartScale = 0.7;
    g.cartridges.caseEndScale = 0.5;
    g.cartridges.removeRoundScale = 0.7;
    g.cartridges.magazineRoundScale.reset();

    // A round loaded into the magazine comes straight down 5 right of the middle of the screen,
    // from 45 above it to 15 below it.
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 5;
    l.screen_offset_y = 25;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = l.end_insert_x = 5;
    l.start_insert_y = -45;
    l.medium_insert_y = -40;
    l.slide_insert_y = l.end_insert_y = 15;
    l.ammo_height = 23;
    l.follower_offset_x = l.follower_offset_first_x = -2;
    l.follower_offset_first_y = 28;
}

void bm12Action(GripSafetySmg& g) {
    g.bolt.at = {-60, -140, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 170;
    t.sound_x = 50;
    t.stop_x = 70;
    t.extract_x = 65;
    t.insert_x = 68;
    t.move_extract_time = 10;
    t.close_speed = 65;
    t.physics_force_x = 50;
    t.physics_force_y = -170;

    // The cocker sits on the bolt and rides with it; the handle lies 134 ahead of the bolt.
    g.cocker.dy = 0;
    g.cocker.groupOffsetX = g.cocker.groupOffsetY = 0;
    g.cocker.link = {true, false};
    g.cockhandle = fixedChargingHandle(-134, -7, false);
    g.cockhandle.info = partInfo("チャージングハンドル", "Cocking handle", 0, 0, false, 0, -20);

    BarrelSpec& b = g.barrel;
    b.at = {5, -138, std::nullopt};
    b.points.insert_y = b.points.firepoint_y = -138;
    b.points.firepoint_trim_x = -200;

    // The front cap keeps its label wherever its item moves it.
    g.muzzle.dy = -138;
    g.muzzle.infoLessItemOffsetX = g.muzzle.infoLessItemOffsetY = false;
    g.muzzle.info = partInfo("フロントキャップ", "Front cap", -10, -20, true);
}

void bm12FireControl(GripSafetySmg& g) {
    PartSpec& h = g.hammer;
    h.noImage = false;
    h.anchor = engine::Point{0.54, 0.86};
    std::get<host::Hammer>(h.mech).drop_speed = 15;

    // A single stage: one round or the selector's count at -6, stopped at -10; its marker 4
    // behind and 24 above it.
    TriggerSpec& t = g.trigger;
    t.at.dx = 117;
    t.marker = {121, -65};
    t.group.fire_step = false;
    t.group.fire2_degree.reset();
    t.group.end_degree = -10;
    t.info = partInfo("トリガー", "Trigger", 0, 0, false, 0, 10);

    g.safety.at = {219, -86, std::nullopt};
    g.safety.sprite = frameStrip(40, 40, 1, 2, "safety", 100);

    // Full, then single, on a button of two frames; cocked, it does not go back onto full.
    SelectorSpec& s = g.selector;
    s = SelectorSpec{};
    s.anchor = {0.5, 0.5};
    s.at = {154, -86, std::nullopt};
    s.type = "pushselect";
    s.sprite = frameStrip(40, 40, 1, 2, "pushselect", 500);
    s.selector.denyCockedFull = true;
    s.selector.positions = {pushPosition(false, 999, "full", 1),
                            pushPosition(false, 1, "single", 2)};
    s.startNo = 1;
    s.info = partInfo("セレクター", "Selector", 0, 0, false, 65, 0);
    // The button stands apart from the safety, in reach of the finger.
    g.selectorTouch.reset();

    // Pressed forward about its upper end to -11; past -1 the trigger is free.
    PartSpec& grip = g.gripsafety;
    grip.anchor = engine::Point{0.33, 0.18};
    grip.at = {115, -60, std::nullopt};
    grip.mech = host::GripSafety{"rotation", 0, -1, -11, "latch"};
    grip.patterns = false;
    grip.info = partInfo("グリップセイフティ", "Grip safety", 30, 90, false);

    // Turned to 8 it lets the magazine go; it stops at 10.
    PartSpec& c = g.magazinecatch;
    c.noImage = false;
    c.type = "rotate";
    c.anchor = engine::Point{0.775, 0.263};
    c.at = {64, -60, std::nullopt};
    c.mech = host::MagazineCatch{0, 8, 10};
    c.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 50);

    g.boltstop.anchor = engine::Point{0.7, 0.63};
    g.boltstop.info = partInfo("ボルトストップ", "Bolt stop", -10, 0, false);
}

// Hung by its top left corner ahead of the grip: round 1 69 behind and 17 below that corner,
// each next round 0.76 ahead and 8.3 lower times the stagger; it drops 80 forward, turning to
// -20.
void bm12Magazine(GripSafetySmg& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -41;
    m.dy = -140;
    m.anchor = {0, 0};
    m.endDx = -80;
    m.endDegree = -20;
    m.slowPer = 0.92;
    host::MagazineColumn& c = m.column;
    c.ammo_degree = 3;
    c.ammo_start_x = 69;
    c.ammo_start_y = 17;
    c.ammo_start_degree = 3;
    c.step_x = -0.76;
    c.step_y = 8.3;
    c.step_double_per = 1.7;
    c.recoil_degree = 2.4;
    c.recoil_back = 40;
    c.recoil_start_speed = 25;
    c.ammo_width = 53;
    c.ammo_height = 19;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 50, 260, true);
}

void bm12Body(GripSafetySmg& g) {
    g.body.erase("barrelnut");
    g.body.erase("siderail");
    g.placementRules.clear();
    g.nearImages.clear();

    PartSpec& cover = g.body.at("cover");
    cover.at = {338, -139, std::nullopt};
    cover.info = partInfo("リアキャップ", "Rear cap", -10, -10, true);

    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {165, -177, std::nullopt};
    mounter.rails.reset();
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", -50, -30, true);

    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {38, -93, std::nullopt};
    upper.finish = Finish::ShadowThenOption;
    upper.info = partInfo("アッパーレシーバー", "Upper receiver", -50, 10, true);

    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {190, -8, std::nullopt};
    lower.finish = Finish::OptionThenShadow;
    lower.info = partInfo("ロワーレシーバー", "Lower receiver", 0, -90, true);

    PartSpec& grip = g.body.at("grip");
    grip.anchor.reset();
    grip.at = {225, -6, std::nullopt};
    grip.info = partInfo("グリップ", "Grip", 30, 10, true);

    PartSpec& screw = g.body.at("gripscrew");
    screw.at = {239, 8, std::nullopt};
    screw.info = partInfo("留めビス", "Screw", 0, 0, false);

    // Drawn at the upper receiver's point, behind everything but the loose rounds.
    g.body["receiverinner"] = partAt("receiverinner", 38, -93);
    g.body["foregrip"] = framePart("foregrip", -159, -30, Finish::OptionThenShadow,
                                   partInfo("フォアグリップ", "Foregrip", 0, 30, true), true);
}

// A fixed stock behind the lower receiver, with no butt and no lever to work.
void bm12Furniture(GripSafetySmg& g) {
    host::StockParams& s = g.stock;
    s.type = "fixed";
    s.x = 293;
    s.y = -15;
    s.butt_sprite_num = 0;
    s.butt_sprite_width = s.butt_sprite_height = 0;
    s.butt_sprite_cols = s.butt_sprite_rows = 0;
    s.butt_touch_width = s.butt_touch_height = 0;
    s.butt_touch_offsetX = 0;
    s.butt_distanceX = 0;
    s.butt_distanceY.reset();
    s.butt_shadow_sprite_width = s.butt_shadow_sprite_height = 0;
    s.lever_sprite_num = 0;
    s.lever_sprite_width = s.lever_sprite_height = 0;
    s.lever_sprite_layout = "horizontal";
    s.lever_sprite_cols = s.lever_sprite_rows = 0;
    s.lever_offsetX = s.lever_offsetY = 0;
    s.lever_marginX.reset();
    s.lever_distanceY.reset();
    g.stockInfo = partInfo("ストック", "Stock", 150, -80, true);

    g.accessory.mountCategory = "receiverupper";
}

// Back to front: the shadows and slot shadows, the flash and loose rounds, the inner receiver,
// the magazine and bolt, the barrel, the cocker group and lockwork, the receivers and handle,
// the barrel group over them, the rear cap and mounter, the stock, the grip and foregrip, the
// controls, the slots, the stock's touch areas, the fire point and the slots' lights.
RestackOrder bm12Restack() {
    RestackOrder o;
    raiseAll(o,
             {"barrelShadowGroup", "triggerShadowGroup", "mounter_shadow", "receiverupper_shadow",
              "cockhandle_shadow", "cover_shadow", "receiverlower_shadow", "foregrip_shadow",
              "magazine_shadow", "gripsafety_shadow", "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"receiverinner", "magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"cocker", "cockerGroup", "hammer", "gripsafety", "trigger", "trigger_center",
                 "triggerGroup", "magazinecatch"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"cockhandle", "barrelGroup"});
    o.push_back(withLayers("cover"));
    o.push_back(raise("mounter"));
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever", "boltstop"});
    o.push_back(withLayers("grip"));
    o.push_back(raise("gripscrew"));
    o.push_back(withLayers("foregrip"));
    raiseAll(o, {"selector", "safety"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

GripSafetySmg bm12() {
    GripSafetySmg g = cbjms();
    g.gun_id = "bm12";
    bm12Lists(g);
    bm12Action(g);
    bm12FireControl(g);
    bm12Magazine(g);
    bm12Body(g);
    bm12Furniture(g);
    g.restack = bm12Restack();
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("bm12", "grip_safety_smg", [] { return cbjmsLayout(bm12()); });

}  // namespace layouts
