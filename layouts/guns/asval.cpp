// asval: the suppressed rifle of the push-selector family. Against the template: a shorter bolt
// stroke that throws its cases harder, the barrel an integral suppressor hung from its breech
// end with no rail, a fixed muzzle cap, a selector of two modes big enough to take the finger
// itself, a safety lever turned between safe and fire beside it, the lower receiver's side wall
// drawn again over the magwell and grip with a shadow of its own, front rails carrying the
// accessories, no under rail and no cleaning rod, a magazine hung by its top right corner whose
// column bends twice and which rocks forward before it falls out, a larger folding stock, and
// spinning grenade rounds.
#include "layouts/families/push_selector/push_selector.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/leaf_rear_sight.hpp"
#include "layouts/runtime/push_controls.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/safety_lever.hpp"

namespace layouts {

namespace {

void asvalLists(PushSelectorRifle& g) {
    g.createPartsList = {"bolt",          "barrel",     "handguard",      "magwell",
                         "muzzle",        "hammer",     "trigger",        "mounter",
                         "cover",         "siderail",   "receiverupper",  "receiverlower",
                         "receiverinner", "cocker",     "cockhandle",     "magazinecatch",
                         "boltstop",      "selector",   "safety",         "grip",
                         "magazine",      "frontsight", "rearsight_base", "rearsight",
                         "stock",         "accessory",  "firepoint",      "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"magwell", 0.3},
                        {"cover", 0.4},         {"mounter", 0.4},       {"siderail", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"receiverlower_near", 0.6},
                        {"stock", 0.5},         {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "cover", "magwell", "stock", "muzzle"});

    // Larger spinning cases that shrink less as they fly, and a grenade round that spins too.
    Cartridges& c = g.cartridges;
    c.ammoRotate = {100, 30, 20, 200};
    c.glAmmo = {160, 55, 20, 1000};
    c.glAmmoBlank = {160, 55, 20, 1000};
    c.caseStartScale = 0.7;
    c.caseEndScale = 0.8;

    // The loading view stands further right and higher, its rounds closer together.
    g.loadmag.screen_offset_x = 60;
    g.loadmag.screen_offset_y = -20;
    g.loadmag.step_x = 2;
}

// The bolt runs 120 behind its closed place and casts its cases harder; the cocker and the
// handle ride close on it.
void asvalBolt(PushSelectorRifle& g) {
    g.bolt.at = {-31, -106, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.safety_x = 78;
    t.extract_x = 95;
    t.move_extract_time = 10;
    t.insert_x = 118;
    t.stop_x = 100;
    t.end_x = 120;
    t.close_speed = 66;
    t.physics_force_x = 240;
    t.physics_force_y = -90;
    g.cocker.dx = 16;
    g.cocker.dy = 5;
    g.cocker.groupOffsetY = 5;
    g.cockhandle.at.dx = 8;
    g.cockhandle.at.dy = 6;
}

void asvalLockwork(PushSelectorRifle& g) {
    g.hammer.at = {90, -46, std::nullopt};
    TriggerSpec& t = g.trigger;
    t.at = {159, -6, std::nullopt};
    // 43 ahead of the trigger's place and 72 above it.
    t.marker = {116, -78};
    t.group.fire_degree = -14;
    t.group.end_degree = -16;
    t.info.hint_offset_x = -50;
    t.info.hint_offset_y = -30;
    g.magazinecatch.at = {56, -40, std::nullopt};
    g.magazinecatch.anchor = engine::Point{0.66, 0.34};
}

// Two modes on a button big enough for the finger, and the safety a lever beside it: drawn
// safe at 0, it starts turned to fire at -20.
void asvalControls(PushSelectorRifle& g) {
    SelectorSpec& s = g.selector;
    s.at = {127, -43, std::nullopt};
    s.sprite = frameStrip(22, 31, 1, 2, "pushselect", 500);
    s.selector.positions = {pushPosition(false, 999, "full", 1),
                            pushPosition(false, 1, "single", 2)};
    s.info.hint_offset_x = -30;
    s.info.hint_offset_y = -50;
    g.selectorTouch.reset();

    PartSpec& safety = g.safety;
    safety.at = {133, -75, std::nullopt};
    safety.anchor = engine::Point{0.86, 0.72};
    safety.type = "rotate";
    safety.touch = "safety_rotate";
    safety.takesRotation = true;
    host::PushSafety lever;
    lever.positions = {leverPosition(true, 2, 0, true), leverPosition(false, 1, -20, true)};
    lever.move_speed = 1;
    lever.lock_degree = 11;
    lever.isDegreeReverse = true;
    lever.denyCockedFull = lever.denyCockedHalf = lever.denyBoltReady = false;
    safety.mech = lever;
    safety.info->is_custom = true;
    g.safetyLeverStartNo = 2;
}

// The magazine hangs by its top right corner wherever its item would move it; its column
// staggers widely and bends twice; it rocks forward off its catch and falls away down and
// forward.
void asvalMagazine(PushSelectorRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 79;
    m.dy = -94;
    m.anchor = {1, 0};
    m.itemOffsets = false;
    m.startKeepsPlace = false;
    m.mediumDx = 10;
    m.mediumDegree = 13;
    m.endDx = -100;
    m.slowPer = 0.98;
    m.slowDx = 10;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = -67;
    c.ammo_start_y = 11;
    c.step_x = -1.1;
    c.step_y = 6;
    c.step_degree = 0.9;
    c.step_double_per = 2.6;
    c.curve_point1 = 11;
    c.add_x1 = -0.4;
    c.add_y1 = 0;
    c.add_degree1 = 0;
    c.curve_point2 = 21;
    c.add_x2 = -1.2;
    c.add_y2 = 0;
    c.add_degree2 = 0;
    c.curve_point3.reset();
    c.add_x3.reset();
    c.add_y3.reset();
    c.add_degree3.reset();
    c.recoil_degree = 1.5;
    c.recoil_back = 25;
    c.ammo_width = 73;
    m.info.custom_offset_x = -100;
}

// The suppressor hangs from its breech end, which is also its pivot; the muzzle cap on its
// front end moves only along it and is not the user's to change.
void asvalBarrel(PushSelectorRifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-151, -109, std::nullopt};
    b.rails.reset();
    host::BarrelPoints& p = b.points;
    p.insert_x = -80;
    p.insert_y = -95;
    p.firepoint_y = -98;
    p.fire_scale = 1.4;
    p.fire_suppress_scale = 0.1;
    b.markerDx = -151;
    b.info = partInfo("サプレッサー", "Suppressor", -300, 13, true);

    g.muzzle.dy = -95;
    g.muzzle.readOffsetY = false;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 0, false);
}

void asvalBody(PushSelectorRifle& g) {
    auto& body = g.body;
    body.erase("bottomrail");
    body.erase("unit");

    PartSpec& handguard = body.at("handguard");
    handguard.at = {-35, -94, std::nullopt};
    handguard.finish = Finish::OptionThenShadow;
    handguard.info = partInfo("ハンドガード", "Handguard", -60, 50, true);
    PartSpec& magwell = body.at("magwell");
    magwell.at = {30, -7, std::nullopt};
    magwell.info = partInfo("マガジンウェル", "Magazine well", -30, 40, false);
    // The cover is the front rails, carrying the accessories where the item leaves it.
    PartSpec& cover = body.at("cover");
    cover.at = {-245, -96, std::nullopt};
    cover.itemOffsetX = cover.itemOffsetY = false;
    cover.info = partInfo("フロントレイル", "Front rails", 0, 0, true);
    body.at("mounter").at = {76, -102, std::nullopt};
    PartSpec& siderail = body.at("siderail");
    siderail.at = {-100, -98, std::nullopt};
    siderail.info = partInfo("サイドレイル", "Side rail", -10, -35, true);
    PartSpec& upper = body.at("receiverupper");
    upper.at = {88, -111, std::nullopt};
    upper.itemOffsetX = upper.itemOffsetY = true;
    upper.info = partInfo("アッパーレシーバー", "Upper receiver", 50, -55, true);
    // The lower receiver's side wall is drawn again over the magwell and grip, with a shadow
    // picture of its own just below it.
    body["receiverlower"] =
        framePart("receiverlower", 48, -75, Finish::OptionThenShadow,
                  partInfo("ロワーレシーバー", "Lower receiver", 0, 30, true), true);
    g.nearImages["receiverlower"] = NearImage{-80, -56, 3};
    body.at("receiverinner").at = {-50, -77, std::nullopt};

    PartSpec& grip = body.at("grip");
    grip.at = {131, -69, std::nullopt};
    grip.touch = "grip";
    grip.info = partInfo("グリップ", "Grip", 60, 70, true);

    PartSpec& frontsight = body.at("frontsight");
    frontsight.at = {0, 0, std::nullopt};
    frontsight.info = partInfo("フロントサイト", "Front sight", 0, 0, false);
    PartSpec& base = body.at("rearsight_base");
    base.at = {-222, -137, std::nullopt};
    base.anchor = engine::Point{0.06, 0.63};
    // The leaf steps 20 towards the muzzle in 15 steps, dropping a unit twice on its way.
    body["rearsight"] = leafRearSight(-170, -147, 20, 15, -0.55,
                                      {0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -2, -2});
}

// A larger stock further back and higher; every restack puts its label back to 500 before the
// short stocks bring it in to 130, and the hand guard's label stays where its branch put it.
void asvalStock(PushSelectorRifle& g) {
    host::StockParams& s = g.stock;
    s.x = -145;
    s.y = -60;
    s.stock_sprite_width = 690;
    s.stock_sprite_height = 210;
    s.stock_touch_width = 60;
    s.stock_touch_height = 80;
    s.stock_touch_offsetX = 370;
    s.stock_touch_offsetY = -15;
    s.stock_shadow_sprite_width = 360;
    s.stock_shadow_sprite_height = 120;
    g.stockInfo.custom_offset_x = 500;

    OffsetRule stock{"stock", 500, std::nullopt, {{{"stock02", "stock03"}, 130, std::nullopt}}};
    stock.lookUpWithoutId = true;
    OffsetRule mounter = g.offsetRules.back();
    g.offsetRules = {stock, mounter};
}

// Back to front: the stock lies behind the whole action; the suppressor and its cap go over
// the hand guard and the receivers, the front rails over them; the safety lever is raised over
// the accessory slots.
RestackOrder asvalRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "magwell_shadow",
                 "mounter_shadow", "frontsight_shadow", "cover_shadow", "receiverupper_shadow",
                 "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o,
             {"stock_closed", "stock_lever", "mounter", "magazineGroup", "receiverinner", "bolt"});
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup", "rearsight_base"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(
        o, {"frontsight", "hammer", "trigger", "trigger_center", "triggerGroup", "magazinecatch"});
    for (const char* part : {"grip", "receiverlower", "magwell", "receiverupper"})
        o.push_back(withLayers(part));
    o.push_back(raise("receiverlower_near_shadow"));
    o.push_back(withLayers("receiverlower_near"));
    raiseAll(o, {"boltstop", "selector"});
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"barrelGroup", "siderail"});
    o.push_back(withLayers("cover"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o,
             {"cockhandle", "safety", "rearsight", "stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace

PushSelectorRifle asval() {
    PushSelectorRifle g = aek971s();
    g.gun_id = "asval";
    asvalLists(g);
    asvalBolt(g);
    asvalLockwork(g);
    asvalControls(g);
    asvalMagazine(g);
    asvalBarrel(g);
    asvalBody(g);
    asvalStock(g);
    g.restack = asvalRestack();
    return g;
}

GUNSIM_REGISTER_GUN("asval", "push_selector", [] { return pushSelectorLayout(asval()); });

}  // namespace layouts
