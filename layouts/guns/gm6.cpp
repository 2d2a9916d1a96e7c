// gm6: a bullpup rifle whose barrel recoils, drawn from its right side over the modular-carbine
// frame. The bolt carries the barrel group back over most of its stroke, the muzzle is gripped
// to draw them, a swinging handle rides the bolt, a dust cover opens over the port, a barrel
// release lets the barrel group be drawn alone, a push selector steps safe and single, and a
// bipod is built in under the barrel. The carrying handle carries the accessories.
#include "layouts/families/modular_carbine/modular_carbine.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/push_controls.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"

namespace layouts {

namespace {

void gm6Lists(ModularCarbine& g) {
    g.createPartsList = {"bolt",          "barrel",        "muzzle",        "hammer",
                         "trigger",       "mounter",       "barrelrelease", "cover",
                         "receiverupper", "receiverlower", "receiverinner", "dustcover",
                         "cocker",        "cockhandle",    "magazinecatch", "boltstop",
                         "selector",      "grip",          "magazine",      "stock",
                         "bipod",         "accessory",     "firepoint",     "fireflash"};
    g.soundList = {
        "fire",         "fire_indoor",  "fire_silence1",   "fire_silence2",    "fire_silence3",
        "extract",      "gun_click1",   "gun_click2",      "gun_lock",         "hammer_attack",
        "hammer_cock1", "hammer_cock2", "magazine_insert", "magazine_release", "trigger_return",
        "slide_pull1",  "slide_pull2",  "slide_push1",     "slide_push2",      "bipod_open",
        "bipod_close",  "bipod_ready",  "stock1",          "stock2",           "dustcover",
        "cockhandle",   "barrel_pull",  "barrel_push"};
    g.transPartsList = {{"barrel", 0.5}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"cover", 0.4},  {"dustcover", 0.3},     {"mounter", 0.4},
                        {"stock", 0.5},  {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "cover", "grip",
                                    "mounter", "muzzle"});

    // Seen from the right: everything the gun throws or smokes lands on the near side; only
    // the muzzle flash stays behind it.
    Effects& e = g.effects;
    e = gunEffects("PropertiesFireNormalRight", "Properties1Right");
    addSmokeExtra(e, 90, 0.6);
    e.caseSmokeLayer = "gunNear";
    e.caseLayer = "gunNear";
    // The cocker casts its shadow from its own group, which stands where the cocker group does.
    e.slideShadowAligned = true;

    Cartridges& c = g.cartridges;
    c.ammoRotate = {180, 30, 20, 300};
    c.caseStartScale = 1;
    c.caseEndScale = 1.1;
    c.caseAlpha = 1;
    c.glLayer = "gunNear";

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = -40;
    l.screen_offset_y = -22;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = l.end_insert_x = -10;
    l.start_insert_y = -65;
    l.medium_insert_y = -38;
    l.slide_insert_y = l.end_insert_y = -13;
    l.ammo_height = 70;
    l.step_x = -8;
    l.follower_offset_x = -10;
    l.follower_offset_y = 30;
    l.follower_offset_first_x = -18;
    l.follower_offset_first_y = 25;
    l.step_double_per = 1.2;
}

// The bolt runs 240 back; over its first 225 it carries the barrel group with it, untilted.
void gm6Action(ModularCarbine& g) {
    g.bolt = partAt("bolt", 250, -25);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.end_x = 240;
    t.stop_x = 202;
    t.cock_end_x = 50;
    t.barrel_start_x = 0;
    t.barrel_end_x = 225;
    t.barrel_action_per = 1;
    t.sound_x = 60;
    t.extract_x = 183;
    t.extract_y_offset = 10;
    t.insert_x = 188;
    t.dustcover_x = 5;
    t.is_forward_extract = true;
    t.close_speed = 150;
    t.is_cocking_ready_degree = -1;
    t.physics_force_x = 350;
    t.physics_force_y = -20;
    t.physics_rx_start = 0;
    t.physics_rx_end = 120;
    t.physics_ry_start = 10;
    t.physics_ry_end = 45;
    t.physics_rnd = 0.1;
    g.bolt.mech = t;

    // A drawn cocker riding the bolt, its group hung by its corner 231 ahead and 12 below.
    g.cocker = {0, 0, 231, 12, {1, 1}, {true, false}, std::nullopt, "cocker"};

    PartSpec& h = g.cockhandle = partAt("cockhandle", -10, -3);
    h.at.from = "bolt";
    h.storeOffsets = true;
    h.id = "cockhandle";
    h.type = "swing";
    h.touch = "bolt";
    h.finish = Finish::ShadowOnly;
    h.sprite = frameSheet(130, 160, 20, true, 100);
    host::ChargingHandle swing;
    swing.sprite_no = 1;
    swing.is_handlereturn = false;
    swing.sprite1_start = 1;
    swing.sprite1_end = 10;
    swing.sprite2_start = 11;
    swing.sprite2_end = 20;
    h.mech = swing;
    h.info = partInfo("チャージングハンドル", "Charging handle", 0, 0, false, -30, 3);

    g.boltstop = unseenStop(-7, true);
    g.boltstop.at = {0, 0, std::nullopt};
    g.boltstop.touch.reset();
    g.boltstop.info = partInfo("ボルトストップ", "Boltstop", 0, 0, false, 150, -33);
}

// The barrel group recoils straight back 235 from where it settles on its marker, and its
// muzzle is the grip the hand draws it and the bolt back by.
void gm6Barrel(ModularCarbine& g) {
    BarrelSpec& b = g.barrel;
    b.at = {229, -27, std::nullopt};
    b.markerDx = -12;
    host::BarrelPoints& p = b.points;
    p.insert_x = 125;
    p.insert_y = -27;
    p.firepoint_x = -480;
    p.firepoint_y = -27;
    p.firepoint_trim_x = 140;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = 20;
    p.firepoint_trim_suppress_y = 0;
    p.firepoint_move_width = 10;
    p.fire_scale = 2;
    p.fire_suppress_scale = 1;
    b.info = partInfo("バレル", "Barrel", -350, 30, false);

    MuzzleSpec& m = g.muzzle;
    m.dx = 25;
    m.dy = -27;
    m.groupIsMove = true;
    m.blowbackStroke = 235;
    m.id = "cockhandle";
    m.touch = "bolt";
    m.info = partInfo("マズル", "Muzzle", 20, 0, true);
}

void gm6Body(ModularCarbine& g) {
    g.body.clear();
    PartSpec mounter =
        movedByItem(framePart("mounter", 5, -66, Finish::ShadowThenOption,
                              partInfo("トップレイル", "Top rail", -150, -35, true), true));
    mounter.rails = host::Strings{"top,-250,240,-13"};
    g.body["mounter"] = mounter;

    PartSpec release = partAt("barrelrelease", -270, -27);
    release.noImage = true;
    release.noImageWidth = release.noImageHeight = 50;
    release.noImageColor = {0, 0, 0, 0.01f};
    release.id = "gm6_barrelrelease";
    release.touch = "misc";
    release.info = partInfo("バレルロック", "barrel lock", 0, 0, false);
    g.body["barrelrelease"] = release;

    g.body["cover"] =
        framePart("cover", 3, -130, Finish::ShadowThenOption,
                  partInfo("キャリングハンドル", "Carrying handle", 30, 0, true), true);

    // The upper receiver holds a copy of the top rail's list as its default rails; its own two
    // stay its rails, where the accessories read them.
    PartSpec upper =
        framePart("receiverupper", 124, -32, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", 70, -20, true), true);
    upper.rails = host::Strings{"left,-142,-70,10", "bottom,-318,-198,44"};
    upper.defaultRailsFrom = "mounter";
    g.body["receiverupper"] = upper;
    g.body["receiverlower"] =
        framePart("receiverlower", 316, 45, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", 200, -40, true), true);
    PartSpec inner = framePart("receiverinner", 0, 0, Finish::Neither);
    inner.at.from = "receiverupper";
    g.body["receiverinner"] = inner;

    PartSpec cover = partAt("dustcover", 393, -64);
    cover.type = "open";
    cover.touch = "dustcover";
    cover.sprite = frameSheet(318, 120, 20, true, 500);
    host::DustCover dust;
    dust.is_revert = true;
    cover.mech = dust;
    cover.info = partInfo("ダストカバー", "Dust cover", 0, 0, true);
    g.body["dustcover"] = cover;

    g.body["grip"] = framePart("grip", 183, 108, Finish::ShadowOnly,
                               partInfo("グリップ", "Grip", -60, 0, true), true);
}

void gm6FireControl(ModularCarbine& g) {
    g.hammer.at = {305, 15, std::nullopt};
    g.hammer.anchor = engine::Point{0.17, 0.9};
    g.hammer.mech = host::Hammer{0, 40, 78, 80, 13, false};
    g.hammer.info = partInfo("ハンマー", "Hammer", 0, 0, false);

    TriggerSpec& t = g.trigger;
    t.at = {79, 56, std::nullopt};
    t.marker = {102, 15};
    t.markerColor = {1, 1, 0, 0.01f};
    t.group = shortPullTriggerGroup();
    t.group.hammer_unlink_is_safety = true;
    t.info = partInfo("トリガー", "Trigger", -30, -20, true, 0, -7);

    SelectorSpec& s = g.selector;
    s.at = {131, 42, std::nullopt};
    s.type = "pushselect";
    s.sprite = frameSheet(25, 25, 2, false, 500);
    s.selector = host::Selector{};
    s.selector.positions = {pushPosition(true, 0, std::nullopt, 1),
                            pushPosition(false, 1, "single", 2)};
    s.startNo = 2;
    s.info = partInfo("セレクター", "Selector", 0, 0, false);

    g.magazinecatch.at = {241, 121, std::nullopt};
    host::MagazineCatch press;
    press.end_scale_x = press.end_scale_y = 1.1;
    g.magazinecatch.mech = press;
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, -5);
}

// A single-column box behind the grip: cartridge 1 at (322, 5) turned 6 degrees, each further
// one 0.1 forward and 13 down times the factor 1.7; it drops 600 straight down.
void gm6Magazine(ModularCarbine& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 236;
    m.dy = -25;
    host::MagazineColumn& c = m.column;
    largeCalibreColumn(c, 13);
    c.ammo_width = 158;
    c.ammo_height = 24;
    c.ammo_start_x = 322;
    c.ammo_start_y = 5;
    c.ammo_start_degree = 6;
    c.ammo_ready_degree = 5;
    m.readyDx = -2;
    m.readyDy = -16;
    m.hasMediumPoint = true;
    m.mediumDy = 2;
    m.mediumDegree = 0;
    m.slowDegree = 0;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 20, 90, true);
}

// A fixed butt of one frame, and the bipod folded along the barrel, its legs turning left
// from 2 to 91 degrees.
void gm6Furniture(ModularCarbine& g) {
    host::StockParams& s = g.stock;
    s = host::StockParams{};
    s.type = "fixed";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 273;
    s.y = -20;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 324;
    s.stock_sprite_height = 147;
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_shadow_sprite_width = 187;
    s.stock_shadow_sprite_height = 100;
    s.butt_sprite_num = 0;
    s.butt_sprite_cols = s.butt_sprite_rows = 0;
    s.lever_sprite_num = 0;
    g.stockInfo = partInfo("バットストック", "Butt stock", 150, 0, false);

    BuiltInBipodSpec& b = g.bipod.emplace();
    b.dx = -276;
    b.dy = -13;
    b.footDx = 2;
    b.footDy = 21;
    b.footAnchor = b.farFootAnchor = {0.07, 0.5};
    b.foot2AnchorY = 0.55;
    b.farFoot2AnchorX = -0.2;
    b.farFoot2AnchorY = 0.55;
    b.footType = "rotation_left";
    b.fold = host::LegFold{2, 91};
    b.extension = host::LegExtension{-0.2, -0.65};
    b.spring = host::BipodSpring{0, 0, 1, 1, 1};
    b.springAnchor = {0, 0};
    b.springFromBody = engine::Point{290, 10};
    b.info = partInfo("バイポッド", "Bipod", 90, 60, true);

    g.accessory.mountCategory = "cover";
    g.accessory.buildsSpriteHandles = true;
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

// Back to front: the shadows, the flash, the inner receiver, the slots of sprite handles behind
// the body, the rounds and magazine, the action and barrel group, the lockwork, the receivers,
// the controls, the other slots and then every front image over them, the bipod, the handles,
// and the carrying handle over everything.
RestackOrder gm6Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "stock_shadow", "stock_butt_shadow",
                 "receiverupper_shadow", "cover_shadow", "mounter_shadow", "cockhandle_shadow",
                 "receiverlower_shadow", "magazine_shadow", "grip_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "receiverinner"});
    o.push_back(familySlots("spritehandle"));
    o.push_back(insertRounds());
    o.push_back(raise("magazineGroup"));
    o.push_back(removeRounds());
    raiseAll(o, {"bipod_foot_far2", "bipod_foot_far", "bolt", "hammer"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup", "cocker", "cockerGroup"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o,
             {"trigger", "trigger_center", "triggerGroup", "stock", "stock_butt", "stock_lever"});
    for (const char* part : {"receiverupper", "receiverlower", "grip"})
        o.push_back(withLayers(part));
    o.push_back(raise("selector"));
    o.push_back(withLayers("mounter"));
    raiseAll(o, {"magazinecatch", "boltstop"});
    o.push_back(slotsBut("spritehandle"));
    o.push_back(frontSlots());
    o.push_back(frontGroups());
    raiseAll(o, {"bipod", "bipod_foot2", "bipod_foot", "bipod_spring", "barrelrelease",
                 "cockhandle", "dustcover", "stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    o.push_back(withLayers("cover"));
    return o;
}

}  // namespace

ModularCarbine gm6() {
    ModularCarbine g = arx160();
    g.gun_id = "gm6";
    gm6Lists(g);
    gm6Action(g);
    gm6Barrel(g);
    gm6Body(g);
    gm6FireControl(g);
    gm6Magazine(g);
    gm6Furniture(g);
    g.restack = gm6Restack();
    return g;
}

GUNSIM_REGISTER_GUN("gm6", "modular_carbine", [] { return modularCarbineLayout(gm6()); });

}  // namespace layouts
