// ar7090, the family's template: its lists, action, barrel, lockwork, magazine and catch, body
// with the sliding dust cover and the flip front sight, built-in bipod, stock and order. Seen
// from the right, the bolt is drawn back towards +x and throws its case forward and up.
#include "layouts/families/select_fire/select_fire.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_effects.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

namespace {

void ar7090Lists(SelectFireRifle& g) {
    g.createPartsList = {
        "bolt",          "barrel",        "gastube",   "dustcover",  "handguard",
        "muzzle",        "hammer",        "trigger",   "frontsight", "unit",
        "rearsight",     "gasblock",      "mounter",   "siderail",   "receiverupper",
        "receiverlower", "receiverinner", "cocker",    "cockhandle", "magazinecatch",
        "boltstop",      "selector",      "grip",      "magazine",   "stock",
        "bipod",         "accessory",     "firepoint", "fireflash"};
    g.soundList = threeClickRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3}, {"mounter", 0.4},
                        {"gastube", 0.3},       {"gasblock", 0.4},  {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"dustcover", 0.3}, {"stock", 0.5},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "gastube", "receiverupper", "receiverlower",
                                    "handguard", "grip", "stock", "muzzle", "mounter"});

    // Cases thrown at 0.92 of their size, growing to 1.2 as they come towards the viewer.
    casesOnTheNearSide(g.effects, g.cartridges, 0.92, 1.2);

    // A round loaded into the magazine comes down 42 right of the middle of the screen from 65
    // above it and slides in 28 above it, each next one half a unit further along; the follower
    // stands 3 behind the round and 14 below it, 18 below the first.
    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.screen_offset_x = 42;
    l.screen_offset_y = 0;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = l.end_insert_x = 0;
    l.start_insert_y = -65;
    l.medium_insert_y = -38;
    l.slide_insert_y = l.end_insert_y = -28;
    l.ammo_height = 20;
    l.step_x = 0.5;
    l.follower_offset_x = l.follower_offset_first_x = -3;
    l.follower_offset_y = 14;
    l.follower_offset_first_y = 18;
    l.step_double_per = 1.2;

    // Most parts carry no identity fields of their own; the hand guard only its part id.
    for (const char* category :
         {"bolt", "cocker", "hammer", "trigger", "magazinecatch", "selector", "barrel", "muzzle",
          "receiverupper", "receiverlower", "mounter", "unit", "grip", "magazine", "siderail"})
        g.identities[category] = KeptIdentity{false, false};
    g.identities["handguard"] = KeptIdentity{false, true};
}

// The bolt closes at 54 right of the centre and is drawn 147 back, held open at 140; on safe
// the hand draws it no further than 88. It cocks the hammer over its first 50, throws the case
// at 80 and feeds at 95; it runs home at 60. The cocker sits on the bolt and rides it; the
// handle is fixed 38 ahead of it and 18 above.
void ar7090Action(SelectFireRifle& g) {
    g.bolt = partAt("bolt", 54, -85);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 50;
    t.sound_x = 60;
    t.safety_x = 88;
    t.extract_x = 80;
    t.insert_x = 95;
    t.stop_x = 140;
    t.end_x = 147;
    t.close_speed = 60;
    t.is_cocking_ready_degree = -1.5;
    t.physics_force_x = 70;
    t.physics_force_y = -40;
    t.physics_rnd = 0.3;
    g.bolt.mech = t;
    g.cocker = {0, 0, 16, 5, {1, 1}, {true, false}, std::nullopt, "cocker"};
    g.cockhandle = fixedChargingHandle(-38, -18, false);
    g.cockhandle.info->custom_offset_y = -30;
    g.boltstop = pushBoltStop(150, -50, frameSheet(30, 30, 2, false, 500),
                              partInfo("ボルトストップ", "Bolt stop", -10, 0, false, 19, -50));
}

// The barrel hangs by its rear end; its group turns about a marker 147 ahead of it. The muzzle
// fire is drawn 80 behind the fire point (30 and 2 up with a suppressor) at its own size.
void ar7090Barrel(SelectFireRifle& g) {
    BarrelSpec& b = g.barrel;
    b = BarrelSpec{};
    b.at = {-18, -78, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = -42;
    p.insert_y = -78;
    p.firepoint_x = -480;
    p.firepoint_y = -78;
    p.firepoint_trim_x = 80;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = 30;
    p.firepoint_trim_suppress_y = -2;
    p.firepoint_move_width = 10;
    p.fire_scale = 1;
    p.fire_suppress_scale = 0.2;
    b.defaultIsScrew = 1;
    b.markerDx = -165;
    b.markerSize = 20;
    b.info = partInfo("バレル", "Barrel", -380, 10, true);

    MuzzleSpec& m = g.muzzle;
    m = MuzzleSpec{};
    m.dy = -78;
    m.info = partInfo("マズル", "Muzzle", -60, 0, true);
}

// The hammer on its pivot above the trigger; the trigger group turning about a marker 21 ahead
// of the trigger and 64 above it, its hammer held on safe; the lever through safe (-50), single
// (-2.5), a burst of three (80) and full (140) about a pivot left of its middle, starting on
// full.
void ar7090FireControl(SelectFireRifle& g) {
    g.hammer = rifleHammer(11, -32);
    g.hammer.anchor = engine::Point{0.54, 0.86};

    TriggerSpec& t = g.trigger;
    t = TriggerSpec{};
    t.at = {172, 34, std::nullopt};
    t.marker = {172 - 21, 34 - 64};
    t.group = shortPullTriggerGroup();
    t.group.hammer_unlink_is_safety = true;
    t.info = partInfo("トリガー", "Trigger", 0, 0, false, -20, -30);

    SelectorSpec& s = g.selector;
    s = SelectorSpec{};
    s.anchor = {0.35, 0.48};
    s.at = {181, -33, std::nullopt};
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.5;
    s.selector.is_burst_continue = false;
    s.selector.positions = {selectorStop(-50, true, 0, std::nullopt, {false, false}),
                            selectorStop(-2.5, false, 1, "single", {true, false}),
                            selectorStop(80, false, 3, "burst", {true, true}, true),
                            selectorStop(140, false, 999, "full", {true, true}, true)};
    s.startNo = 4;
    s.info = partInfo("セレクター", "Selector", 25, 20, false);
}

// The double column starts 62 behind and 11 below the magazine's top-left corner, each next
// round 5 lower times the stagger, bending forward from the 14th and again from the 22nd; the
// top round waits 2 ahead of round 1 and 3 above it, tilted 4. The catch is pushed in.
void ar7090Magazine(SelectFireRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -13;
    m.dy = -80;
    m.readyDx = -2;
    m.readyDy = -3;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 62;
    c.ammo_start_y = 11;
    c.step_x = 0;
    c.step_y = 5;
    c.step_degree = 0;
    c.curve_point1 = 14;
    c.add_x1 = -0.6;
    c.add_degree1 = 1.3;
    c.curve_point2 = 22;
    c.add_x2 = -1.1;
    c.add_degree2 = 0.35;
    c.ammo_width = 66;
    c.ammo_height = 10;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 50, 180, true);

    PartSpec& k = g.magazinecatch;
    k = partAt("magazinecatch", 97, -34);
    k.id = "magazinecatch";
    k.type = "push";
    k.touch = "magazinecatch";
    k.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false);
}

void ar7090Body(SelectFireRifle& g) {
    PartSpec handguard =
        movedKeepingLabel(framePart("handguard", -5, -78, Finish::OptionThenShadow,
                                    partInfo("ハンドガード", "Handguard", -150, -40, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    handguard.touch = "handguard";

    // The dust cover over the port slides 60 back when the bolt first opens it and stays open;
    // 45 of it stays over the receiver. It takes no touch of its own.
    PartSpec cover = framePart("dustcover", 150, -107, Finish::Neither,
                               partInfo("ダストカバー", "Dust cover", 0, 0, false));
    cover.id = "t89jp_dustcover";
    cover.mech = host::SwitchTravel{"slide", 150, 150 + 60, 0, 0, 45};
    cover.placed = [](Build& b, engine::DisplayObject& part) {
        auto* travel = host::record(part).as<host::SwitchTravel>();
        travel->start_x += b.cx();
        travel->end_x += b.cx();
    };

    // The front sight flips to the right on a tap and back on the next; it has no label.
    PartSpec frontsight =
        flipSight("frontsight", -416, -97, "rotation_right", 0, Finish::Neither, {});
    frontsight.anchor = engine::Point{0.84, 0.57};
    frontsight.info.reset();

    const std::pair<const char*, PartSpec> parts[] = {
        {"receiverupper",
         framePart("receiverupper", 120, -74, Finish::ShadowThenOption,
                   partInfo("アッパーレシーバー", "Upper receiver", -120, 0, true), true)},
        {"receiverlower",
         framePart("receiverlower", 129, -43, Finish::ShadowOnly,
                   partInfo("ロワーレシーバー", "Lower receiver", 10, 20, true), true)},
        {"receiverinner", framePart("receiverinner", 63, -63, Finish::Neither)},
        {"handguard", handguard},
        {"gastube",
         movedByItem(framePart("gastube", -195, -104, Finish::OptionOnly,
                               partInfo("ガスチューブ", "Gastube", -100, -40, true), true))},
        {"gasblock", movedByItem(framePart("gasblock", -406, -94, Finish::ShadowThenOption,
                                           partInfo("ガスブロック", "Gasblock", 0, 0, false)))},
        {"mounter",
         movedByItem(framePart(
             "mounter", 89, -135, Finish::ShadowThenOption,
             partInfo("アクセサリーマウンター", "Accessory mounter", -20, -60, true), true))},
        {"siderail", framePart("siderail", -185, -68, Finish::ShadowThenOption,
                               partInfo("サイドレイル", "Side rail", 0, 35, true))},
        {"grip", movedByItem(framePart("grip", 229, 40, Finish::ShadowOnly,
                                       partInfo("グリップ", "Grip", 40, 40, true), true))},
        {"unit", framePart("unit", 140, 21, Finish::ShadowOnly,
                           partInfo("ストックリング", "Stock ring", 0, 0, false))},
        {"rearsight", framePart("rearsight", 243, -126, Finish::Neither,
                                partInfo("リヤサイト", "Rear sight", 0, 0, true))},
        {"frontsight", frontsight},
        {"dustcover", cover},
    };
    for (const auto& [category, spec] : parts) g.body[category] = spec;
}

// The bipod hangs by its middle under the gas block; its legs turn to the left from folded (0)
// to 80 about their upper ends 4 behind and 7 below it, the lower sections sliding out as they
// open. Without an item record only an invisible placeholder stands there.
void ar7090Bipod(SelectFireRifle& g) {
    BuiltInBipodSpec b;
    b.dx = -381;
    b.dy = -60;
    b.footDx = 4;
    b.footDy = 7;
    b.footAnchor = b.farFootAnchor = {0.03, 0.36};
    b.foot2AnchorY = 0.36;
    b.farFoot2AnchorX = 0.03;
    b.farFoot2AnchorY = 0.36;
    b.footType = "rotation_left";
    b.fold = host::LegFold{0, 80};
    b.extension = host::LegExtension{0.03, 0.36};
    b.spring = host::BipodSpring{0, 0, 1, 1, 1};
    b.springAnchor = {0, 0};
    b.springFromBody = engine::Point{14 + 381, -3 + 60};
    b.info = partInfo("バイポッド", "Bipod", 90, 50, true);
    g.bipod = b;
}

// A fixed stock of one frame; the accessories go on the hand guard.
void ar7090Stock(SelectFireRifle& g) {
    host::StockParams& s = g.stock;
    s = host::StockParams{};
    s.type = "fixed";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 261;
    s.y = -25;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 352;
    s.stock_sprite_height = 165;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_shadow_sprite_width = 200;
    s.stock_shadow_sprite_height = 103;
    s.butt_sprite_layout = s.lever_sprite_layout = "horizontal";
    g.stockInfo = partInfo("バットストック", "Butt stock", 180, -60, true);

    g.accessory.mountCategory = "handguard";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace

RestackOrder ar7090Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "mounter_shadow",
                 "siderail_shadow", "receiverupper_shadow", "cockhandle_shadow", "gasblock_shadow",
                 "receiverlower_shadow", "magazine_shadow", "unit_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow", "bipod_shadow"});
    slotShadowsFlashAndRounds(o);
    // The far legs and the stock behind the whole gun.
    raiseAll(o, {"bipod_foot_far2", "bipod_foot_far"});
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever"});
    boltAndBarrelGroup(o);
    raiseAll(o, {"hammer", "trigger", "trigger_center", "triggerGroup", "boltstop", "dustcover",
                 "frontsight", "unit"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("grip"));
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"rearsight", "magazinecatch", "selector"});
    o.push_back(withLayers("mounter"));
    o.push_back(withLayers("handguard"));
    o.push_back(raise("siderail"));
    slotsThen(o, {"cockhandle", "stock_touch", "stock_butt_touch", "firepoint"});
    // The bipod, its near legs and its spring over everything.
    raiseAll(o, {"bipod", "bipod_foot2", "bipod_foot", "bipod_spring"});
    return o;
}

SelectFireRifle ar7090() {
    SelectFireRifle g;
    static_cast<SecondTuningRifle&>(g) = secondTuningFrame();
    g.gun_id = "ar7090";
    // Every part is the gun's own: nothing of the frame's body, near images or rules is kept.
    g.nearImages.clear();
    ar7090Lists(g);
    ar7090Action(g);
    ar7090Barrel(g);
    ar7090FireControl(g);
    ar7090Magazine(g);
    ar7090Body(g);
    ar7090Bipod(g);
    ar7090Stock(g);
    g.restack = ar7090Restack();
    return g;
}

}  // namespace layouts
