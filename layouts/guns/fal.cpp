// fal: the battle rifle of the family, as50's kinds with its own data. Against as50: a bolt
// 110 long in its stroke held open on a pushed-down stop after the last round, an image-less
// charging handle ahead of it and a cocker group that does not follow it; a hammer cocked at
// 55; a three-position lever starting on full; a push catch with a larger touch area; a
// double-column magazine; the upper receiver drawn twice, a silent sliding rear sight, a
// carrying handle of 20 frames, a telescopic stock and a bipod folding its legs back to 95.
// The accessories go on the hand guard, which carries no rails: its top edge is their rail.
#include "layouts/families/battle_rifle/battle_rifle.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/battle_rifle_box.hpp"
#include "layouts/runtime/carrying_handle.hpp"
#include "layouts/runtime/leaf_rear_sight.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

namespace {

// Every stop of the bolt is a distance behind its closed place; the barrel is not coupled to it
// and does not tilt.
void falAction(BattleRifle& g) {
    g.bolt.at = {75, -66, std::nullopt};
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 50;
    t.sound_x = 70;
    t.extract_x = 92;
    t.insert_x = 94;
    t.stop_x = 105;
    t.end_x = 110;
    t.close_speed = 80;
    t.is_cocking_ready_degree = -1.5;
    t.physics_force_x = -30;
    t.physics_force_y = -60;
    g.bolt.mech = t;

    // The cocker stands on the bolt but does not ride with it; its group hangs 80 behind it.
    g.cocker = {0, 0, 80, 23, {1, 1}, {false, false}, std::nullopt, "cocker"};
    // The drawn cocker is grabbed where it is drawn, as well as by the handle's area.
    g.cocker.imageTakesHand = true;
    // The hand draws the bolt by an image-less handle 70 ahead of it.
    g.cockhandle = fixedChargingHandle(-70, 2, false);
    g.cockhandle.noImage = true;
    g.cockhandle.noImageWidth = g.cockhandle.noImageHeight = 60;
    g.cockhandle.finish = Finish::Neither;
    g.cockhandle.info->hint_offset_x = 10;

    g.barrel.at = {16, -81, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -21;
    p.insert_y = -64;
    p.firepoint_x = -520;
    p.firepoint_y = -59;
    p.firepoint_trim_x = -100;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = -5;
    p.firepoint_trim_suppress_y = -5;
    p.fire_scale = 1.2;
    g.barrel.markerDx = 20;
    g.barrel.info = partInfo("バレル", "Barrel", -310, 110, true);

    // The muzzle meets the barrel's front end and takes both of its item offsets; the barrel
    // group keeps no blowback stretch.
    g.muzzle.dx = 0;
    g.muzzle.dy = -62;
    g.muzzle.readOffsetY = true;
    g.muzzle.blowbackStroke.reset();
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 0, true);
}

// The hammer cocked at 55, the trigger turning about a marker above and behind it, the lever safe
// at -25, single at 15 and full at 160, the push catch with its larger area ahead of and below it,
// and the stop pushed down to let a held bolt go.
void falLockwork(BattleRifle& g) {
    g.hammer.at = {154, -33, std::nullopt};
    g.hammer.anchor = engine::Point{0.6, 0.87};
    g.hammer.mech = host::Hammer{0, 10, 55, 57, 13, false};
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    g.trigger.at = {160, 3, std::nullopt};
    g.trigger.marker = {176, -33};
    g.trigger.group = shortPullTriggerGroup();
    g.trigger.info = partInfo("トリガー", "Trigger", -10, 70, true);

    g.selector.anchor = {0.24, 0.5};
    g.selector.at = {206, -33, std::nullopt};
    g.selector.startNo = 3;
    host::Selector& sel = g.selector.selector;
    sel.lock_degree = 0;
    sel.move_speed = 0.5;
    sel.denyBoltReady = false;
    sel.positions = safeSingleFullPositions(-25, 15, 160);
    g.selector.info = partInfo("セレクター", "Selector", 25, 20, false);

    // A button pressed in, and the larger area beside it that presses it the same way.
    g.magazinecatch = partAt("magazinecatch", 120, -9);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "push";
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, -40, 30);
    g.magazinecatchTouch =
        TouchAreaSpec{"magazinecatch_touch", "magazinecatch",        80,     100,
                      {0, 1, 0, 0.01f},      {63, 10, std::nullopt}, "push", true};

    // Engaged 1 below its rest while it holds the bolt open, pushed 4 below it to let it go.
    g.boltstop = slidingBoltStop("pushdown", 116, -9, 0, 0, 1, 4, false,
                                 partInfo("ボルトストップ", "Bolt stop", -10, 0, false));
    g.boltstop.noImage = false;
}

// A double column hung by its top-left corner, round 1 43 behind and 12 below it and each next
// round 5 lower times the stagger; dropped straight down, turning to 70 on the way.
void falMagazine(BattleRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 21;
    m.dy = -59;
    m.readyDx = 0;
    m.readyDy = -3;
    m.mediumDegree = 15;
    m.endDegree = 70;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_start_x = 43;
    c.ammo_start_y = 12;
    c.ammo_ready_degree = 2;
    c.step_x = 0;
    c.step_y = 5;
    c.step_double_per = 2.6;
    c.curve_point1 = 14;
    c.curve_point2 = 26;
    rifleMagazineSway(c);
    c.change_start_degree = 1;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    c.ammo_width = 76;
    c.ammo_height = 12;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 0, 180, true);

    g.loadmag = battleRifleBoxLoadmag();
}

// The receivers, the furniture, the trigger plunger and the sights; no part carries rails.
void falBody(BattleRifle& g) {
    PartSpec handguard =
        movedByItem(framePart("handguard", -22, -73, Finish::OptionThenShadow,
                              partInfo("ハンドガード", "Handguard", -150, 0, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    handguard.touch = "handguard";
    PartSpec grip = movedByItem(framePart("grip", 192, -29, Finish::ShadowOnly,
                                          partInfo("グリップ", "Grip", 80, 110, true), true));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    PartSpec frontsight = framePart("frontsight", -320, -90, Finish::ShadowOnly,
                                    partInfo("フロントサイト", "Front sight", 50, -100, false));
    frontsight.anchor = engine::Point{0, 0.5};
    frontsight.touch = "frontsight";
    g.body = {
        {"handguard", handguard},
        {"mounter",
         framePart("mounter", 126, -89, Finish::ShadowThenOption,
                   partInfo("アクセサリーマウンター", "Accessory mounter", -50, -100, true), true)},
        {"swivel", framePart("swivel", -340, -64, Finish::Neither,
                             partInfo("スイベルリング", "Swivel ring", -30, -80, true))},
        {"cover", framePart("cover", 143, -86, Finish::ShadowThenOption,
                            partInfo("ダストカバー", "Dust cover", 100, -50, true), true)},
        {"receiverupper",
         framePart("receiverupper", 129, -50, Finish::ShadowOnly,
                   partInfo("アッパーレシーバー", "Upper receiver", -150, -50, true), true)},
        {"receiverlower",
         framePart("receiverlower", 215, -45, Finish::ShadowOnly,
                   partInfo("ロワーレシーバー", "Lower receiver", 0, 20, true), true)},
        {"grip", grip},
        {"frontsight", frontsight},
        {"rearsight", slidingRearSight(269, -110, 299, -105)},
        {"plunger",
         framePart("plunger", 196, -14, Finish::OptionOnly,
                   partInfo("トリガープランジャー", "Trigger plunger", 100, -50, false))},
    };
    // The near image of the upper receiver lies on the receiver itself.
    g.nearImages = {{"receiverupper", NearImage{}}};
    CarryingHandleSpec handle;
    handle.dx = 3;
    handle.dy = -87;
    handle.frameWidth = 125;
    handle.frameHeight = 140;
    handle.info = partInfo("キャリングハンドル", "Carrying handle", 50, 20, false);
    // The handle's frame reaches over the charging handle's area at its left end: only its
    // right part, clear of that area, takes the finger for the handle.
    handle.touchSize = engine::Point{85, 140};
    handle.touchDx = 40;
    g.handle = handle;

    g.accessory.mountCategory = "handguard";
}

// A telescopic stock whose one drawn piece is its butt; the bipod hung from the barrel's front,
// its legs pivoting at its body and folding back to 95, its spring standing where as50's stands
// from its body.
void falFurniture(BattleRifle& g) {
    host::StockParams& s = g.stock;
    s = host::StockParams{};
    s.type = "telescopic";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 290;
    s.y = -9;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = s.stock_sprite_height = 1;
    s.butt_sprite_num = 1;
    s.butt_sprite_width = 295;
    s.butt_sprite_height = 168;
    s.butt_sprite_layout = "vertical";
    s.butt_sprite_cols = s.butt_sprite_rows = 1;
    // The butt does not slide (no travel, no steps), so it takes no touch of its own.
    s.butt_shadow_sprite_width = 172;
    s.butt_shadow_sprite_height = 107;
    g.stockInfo = partInfo("バットストック", "Butt stock", 180, -10, true);

    BuiltInBipodSpec& b = g.bipod;
    b.dx = -340;
    b.dy = -60;
    b.footDx = b.footDy = 0;
    b.footAnchor = b.farFootAnchor = {0.04, 0.64};
    b.foot2AnchorY = b.farFoot2AnchorY = 0.64;
    b.extension = host::LegExtension{0.04, 0.04};
    b.farFoot2AnchorX = b.extension.start_anchorX;
    b.footType = "rotation_left";
    b.fold = host::LegFold{0, 95};
    b.info = partInfo("バイポッド", "Bipod", 30, 0, true);
}

// Back to front: the shadows, the slot shadows, the far bipod legs, the plunger, the handle and
// the near receiver wall with its layers under the magazine, the bolt and the barrel group; the
// lockwork and the receivers over them; the furniture, the near legs, the slots and the stock's
// touch areas on top.
RestackOrder falRestack() {
    RestackOrder o;
    // The trigger's shadow twin is the host's group, raised by its own name.
    raiseAll(o, {"barrelShadowGroup", "cockShadowGroup", "mounter_shadow", "handguard_shadow",
                 "frontsight_shadow", "cover_shadow", "triggerShadowGroup", "receiverupper_shadow",
                 "receiverlower_shadow", "magazine_shadow", "grip_shadow", "stock_shadow",
                 "stock_butt_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"bipod_foot_far2", "bipod_foot_far", "plunger", "handle"});
    // The near wall's colour layers lie on it, not under the whole gun.
    o.push_back(withLayers("receiverupper_near"));
    raiseAll(o, {"magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "swivel", "hammer", "trigger", "trigger_center", "triggerGroup"});
    o.push_back(withLayers("cover"));
    raiseAll(o, {"magazinecatch", "magazinecatch_touch"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(raise("rearsight"));
    o.push_back(withLayers("mounter"));
    raiseAll(o, {"cocker", "cockerGroup", "cockhandle", "boltstop"});
    o.push_back(withLayers("grip"));
    o.push_back(raise("selector"));
    o.push_back(withLayers("stock_butt"));
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_cheek"));
    raiseAll(o, {"stock_lever", "frontsight"});
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"bipod", "bipod_foot2", "bipod_foot", "bipod_spring"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o,
             {"stock_touch", "stock_butt_touch", "stock_cheek_touch", "firepoint", "handle_touch"});
    o.push_back(slotLights());
    return o;
}

}  // namespace

BattleRifle fal() {
    BattleRifle g = as50();
    g.gun_id = "fal";
    g.createPartsList = {
        "bolt",       "barrel",        "handguard",     "muzzle",   "hammer",        "trigger",
        "mounter",    "swivel",        "cover",         "plunger",  "receiverupper", "cocker",
        "cockhandle", "receiverlower", "magazinecatch", "boltstop", "selector",      "grip",
        "magazine",   "frontsight",    "rearsight",     "handle",   "stock",         "bipod",
        "accessory",  "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},
                        {"cover", 0.4},         {"plunger", 0.4},
                        {"mounter", 0.4},       {"swivel", 0.4},
                        {"stock", 0.5},         {"handle", 0.5},
                        {"receiverupper", 0.4}, {"receiverupper_near", 0.3},
                        {"receiverlower", 0.6}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "mounter", "cover", "stock", "muzzle"});

    falAction(g);
    falLockwork(g);
    falMagazine(g);
    falBody(g);
    falFurniture(g);

    g.restack = falRestack();
    // The plain fire and smoke, the cases and their smoke behind the gun.
    Effects& e = g.effects;
    const Effects kept = e;
    e = gunEffects("PropertiesFireNormal", "Properties1");
    e.caseSmokeLayer = e.caseLayer = "gunFar";
    e.anchorX = kept.anchorX;
    e.anchorY = kept.anchorY;
    e.slideShadowAligned = kept.slideShadowAligned;
    g.cartridges.ammoRotate = {100, 18, 20, 100};
    g.cartridges.caseDensity = 5;
    g.cartridges.caseStartScale = 0.8;
    g.cartridges.caseEndScale = 0.4;
    g.cartridges.caseAlpha = 0.7;
    return g;
}

GUNSIM_REGISTER_GUN("fal", "battle_rifle", [] { return battleRifleLayout(fal()); });

}  // namespace layouts
