// as50: the anti-materiel rifle, template of the battle rifles on the striker pistols' frame. A
// bolt 181 long in its stroke that never stays open, a charging handle fixed ahead of it and a
// cocker riding with it; a barrel that neither moves nor recoils; a hammer cocked at 105 and a
// short single-action pull; a two-position lever starting on single; a turning catch over a
// single-column magazine; a fixed stock, a bipod folding its legs forward, and the accessories
// on the mounter. Its cases fly in front of the gun, their smoke behind it.
#include "layouts/families/battle_rifle/battle_rifle.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

namespace {

// Every stop of the bolt is a distance behind its closed place; the barrel is not coupled to it
// (a stretch of no length).
void as50Action(BattleRifle& g) {
    g.bolt = partAt("bolt", 177, -39);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 50;
    t.barrel_action_per = 0.2;
    t.safety_x = 100;
    t.sound_x = 120;
    t.extract_x = 160;
    t.extract_y_offset = -20;
    // The case is lifted out of the port before it is thrown forward.
    t.is_move_extract_ammo = true;
    t.move_extract_time = 33;
    t.move_extract_offset_y = -30;
    t.insert_x = 176;
    t.stop_x = 178;
    t.end_x = 181;
    t.close_speed = 110;
    t.is_cocking_ready_degree = -1;
    t.physics_force_x = 200;
    t.physics_force_y = -10;
    t.physics_rx_start = 0;
    t.physics_rx_end = 120;
    t.physics_ry_start = 40;
    t.physics_ry_end = 45;
    g.bolt.mech = t;

    g.cocker = {0, 0, 231, 12, {1, 1}, {true, false}, std::nullopt, "cocker"};
    g.cockhandle = fixedChargingHandle(-60, -14, false);

    g.barrel.at = {65, -28, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -20;
    p.insert_y = -28;
    p.firepoint_x = -480;
    p.firepoint_y = -28;
    p.firepoint_trim_x = 140;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = 20;
    p.firepoint_trim_suppress_y = 0;
    p.firepoint_move_width = 10;
    p.fire_scale = 1.5;
    p.fire_suppress_scale = 0.2;
    g.barrel.markerDx = -12;
    g.barrel.info = partInfo("バレル", "Barrel", -350, 30, true);

    // The muzzle overlaps the barrel's front end by 17 and sits one unit below its line; the
    // barrel group keeps a blowback stretch of 20 but stays put.
    g.muzzle.dx = 17;
    g.muzzle.dy = -27;
    g.muzzle.blowbackStroke = 20;
    g.muzzle.blowbackRecoils = false;
    g.muzzle.info = partInfo("マズル", "Muzzle", 20, 0, true);
}

// The hammer on its pivot, the trigger turning about a marker ahead of and above it, the lever
// safe at 110 and single at 0, the turning catch and a stop the gun does not show.
void as50Lockwork(BattleRifle& g) {
    g.hammer = rifleHammer(185, -40);

    g.trigger.at = {298, 79, std::nullopt};
    g.trigger.marker = {266, 41};
    g.trigger.group = shortPullTriggerGroup();
    g.trigger.group.hammer_unlink_is_safety = true;
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 0, false, -40, -20);

    g.selector.anchor = {0.79, 0.68};
    g.selector.at = {285, 25, std::nullopt};
    g.selector.startNo = 2;
    host::Selector& sel = g.selector.selector;
    sel.lock_degree = -11;
    sel.move_speed = 0.9;
    sel.denyBoltReady = true;
    sel.positions = {frameLeverPosition(110, true, 0, std::nullopt),
                     frameLeverPosition(0, false, 1, "single")};
    g.selector.info = partInfo("セレクター", "Selector", 0, 0, false);

    g.magazinecatch = turningMagazineCatch(203, 24);
    g.magazinecatch.anchor = engine::Point{0.75, 0.18};
    g.magazinecatch.mech = host::MagazineCatch{0, 10, 15};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 10);

    // No hold-open: after the last round the bolt closes on an empty chamber.
    g.boltstop = unseenStop(-7, true);
    g.boltstop.info = partInfo("ボルトストップ", "Bolt stop", 0, 0, false, 150, -33);
}

// A single column hung by its top-left corner, each round 0.17 ahead of and 15.3 below the one
// above it; dropped straight down through a turned middle point.
void as50Magazine(BattleRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 69;
    m.dy = -25;
    m.startFromPart = true;
    m.readyDy = -6;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 64;
    c.ammo_start_y = 19;
    c.ammo_ready_degree = 3;
    largeCalibreColumn(c, 9);
    c.ammo_width = 122;
    c.ammo_height = 19;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 30, 140, true);

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = -15;
    l.screen_offset_y = 0;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = l.end_insert_x = -10;
    l.start_insert_y = -55;
    l.medium_insert_y = -28;
    l.slide_insert_y = l.end_insert_y = -8;
    l.ammo_height = 60;
    l.step_x = 0;
    l.follower_offset_x = 5;
    l.follower_offset_y = -15;
    l.follower_offset_first_x = 5;
    l.follower_offset_first_y = 10;
    l.step_double_per = 2.5;
}

// The receivers, the furniture on them and the grip; only the hand guard carries rails.
void as50Body(BattleRifle& g) {
    PartSpec handguard = framePart("handguard", -64, -41, Finish::OptionThenShadow,
                                   partInfo("ハンドガード", "Handguard", -20, -10, true), true);
    handguard.rails = host::Strings{"top,-74,87,-38", "left,-67,17,16"};
    PartSpec grip = movedByItem(framePart("grip", 296, 40, Finish::ShadowOnly,
                                          partInfo("グリップ", "Grip", 0, 30, true), true));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    g.body = {
        {"handguard", handguard},
        {"gastube", framePart("gastube", -149, -35, Finish::ShadowThenOption,
                              partInfo("ガスチューブ", "Gastube", 0, 0, false))},
        {"cover", framePart("cover", -532, -25, Finish::ShadowThenOption,
                            partInfo("バレルホルダー", "Barrel holder", 0, 0, false))},
        {"mounter",
         framePart("mounter", 158, -41, Finish::ShadowThenOption,
                   partInfo("アクセサリーマウンター", "Accessory mounter", -90, -70, true), true)},
        {"receiverupper",
         framePart("receiverupper", 218, -13, Finish::ShadowThenOption,
                   partInfo("アッパーレシーバー", "Upper receiver", -70, 10, true), true)},
        {"receiverinner", framePart("receiverinner", 218, -13, Finish::Neither)},
        {"receiverlower", framePart("receiverlower", 310, 37, Finish::ShadowOnly,
                                    partInfo("トリガーAssy", "Trigger ASSY", 20, -55, true), true)},
        {"receivertrim", framePart("receivertrim", 254, 26, Finish::Neither)},
        {"underrail", framePart("underrail", -106, 0, Finish::ShadowThenOption,
                                partInfo("アンダーレイル", "Under rail", -20, 40, true))},
        {"takedownlever", framePart("takedownlever", 319, -16, Finish::Neither,
                                    partInfo("テイクダウンレバー", "Takedown lever", 0, 0, false))},
        {"grip", grip},
    };

    g.accessory.mountCategory = "mounter";
    g.accessory.buildsSpriteHandles = true;
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

// A fixed stock of one frame hung by its left middle; the bipod under the barrel, its legs
// pivoting 5 behind and 25 below its body and folding forward to -85.
void as50Furniture(BattleRifle& g) {
    host::StockParams& s = g.stock;
    s.type = "fixed";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 209;
    s.y = 24;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 396;
    s.stock_sprite_height = 197;
    s.stock_shadow_sprite_width = 222;
    s.stock_shadow_sprite_height = 124;
    g.stockInfo = partInfo("バットストック", "Butt stock", 300, -30, true);

    BuiltInBipodSpec& b = g.bipod;
    b.dx = 18;
    b.dy = -14;
    b.footDx = -5;
    b.footDy = 25;
    b.footAnchor = b.farFootAnchor = {0.95, 0.43};
    b.foot2AnchorY = b.farFoot2AnchorY = 0.5;
    b.extension = host::LegExtension{1.33, 2.1};
    b.farFoot2AnchorX = b.extension.start_anchorX;
    b.footType = "rotation_right";
    b.fold = host::LegFold{0, -85};
    b.spring = host::BipodSpring{0, 0, 1, 1, 1};
    b.springAnchor = {0, 0};
    b.springFromBody = engine::Point{-4, 11};
    b.info = partInfo("バイポッド", "Bipod", 0, 0, true);
}

}  // namespace

BattleRifle as50() {
    BattleRifle g;
    g.gun_id = "as50";
    g.createPartsList = {"bolt",          "barrel",        "mounter",       "handguard",
                         "muzzle",        "hammer",        "trigger",       "cover",
                         "gastube",       "takedownlever", "receiverupper", "receiverlower",
                         "receiverinner", "cocker",        "cockhandle",    "magazinecatch",
                         "boltstop",      "selector",      "grip",          "underrail",
                         "receivertrim",  "magazine",      "stock",         "bipod",
                         "accessory",     "firepoint",     "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},       {"handguard", 0.3},     {"takedownlever", 0.3},
                        {"cover", 0.4},        {"gastube", 0.4},       {"mounter", 0.4},
                        {"underrail", 0.4},    {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"receivertrim", 0.6}, {"stock", 0.5},         {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "stock", "muzzle", "mounter"});

    as50Action(g);
    as50Lockwork(g);
    as50Magazine(g);
    as50Body(g);
    as50Furniture(g);

    g.restack = as50Restack();
    Effects& e = g.effects;
    e = gunEffects("PropertiesFireNormalRight", "Properties1Right");
    addSmokeExtra(e, 90, 0.6);
    e.caseSmokeLayer = "gunFar";
    e.caseLayer = "gunNear";
    e.anchorX = 0.62;
    e.anchorY = 0.48;
    // The cocker's shadow twin is placed with the cocker group, so the cocker's shadow falls
    // under the cocker.
    e.slideShadowAligned = true;
    g.cartridges.ammoRotate = {130, 22, 20, 300};
    g.cartridges.caseStartScale = 0.8;
    g.cartridges.caseEndScale = 1.1;
    return g;
}

GUNSIM_REGISTER_GUN("as50", "battle_rifle", [] { return battleRifleLayout(as50()); });

}  // namespace layouts
