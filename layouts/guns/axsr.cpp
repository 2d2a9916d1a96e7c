// axsr: a chassis rifle of the bolt-action family, fnballista's data with differences. Its rails
// lie on a hand guard and the upper receiver (one top line), a side rail, a bottom rail and the
// stock's underside, where an accessory monopod goes; accessories mount on the hand guard's. A
// rotary safety turned up to -80 for safe, a bolt end riding with the cocker, a trigger unit, a
// tactical stock with a sliding butt and a rising cheek piece, and no second muzzle smoke.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder axsrRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "mounter_shadow", "frontsight_shadow",
                 "handguard_shadow", "bottomrail_shadow", "grip_shadow", "stock_shadow",
                 "stock_butt_shadow", "stock_base_shadow", "receiverupper_shadow",
                 "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "receiverinner", "unit"});
    raiseRoundsTriggerAndBarrel(o);
    raiseAll(o, {"barrelGroup", "frontsight", "hammer", "triggerGroup", "cocker", "bolt",
                 "cockerGroup", "magazinecatch"});
    for (const char* n : {"stock_cheek", "stock", "stock_butt"}) o.push_back(withLayers(n));
    raiseAll(o, {"stock_lever", "stock_base"});
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"mounter", "bottomrail"});
    o.push_back(withLayers("handguard"));
    o.push_back(raise("siderail"));
    o.push_back(withLayers("receiverlower"));
    // The bipod stands in front of everything in gunMain, its far legs just behind it.
    raiseGripSlotsAndBipod(o);
    return o;
}

}  // namespace

BoltActionRifle axsr() {
    BoltActionRifle g = fnballista();
    // What fnballista changed and axsr keeps as the template had it.
    const BoltActionRifle templ = aw();
    g.gun_id = "axsr";
    g.createPartsList = {
        "bolt",          "barrel",   "handguard",  "muzzle",     "hammer",        "trigger",
        "mounter",       "siderail", "bottomrail", "grip",       "receiverupper", "receiverlower",
        "receiverinner", "unit",     "cocker",     "cockhandle", "magazinecatch", "boltstop",
        "selector",      "magazine", "frontsight", "rearsight",  "stock",         "indicator",
        "bolttail",      "bipod",    "accessory",  "firepoint",  "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},  {"mounter", 0.4},
                        {"siderail", 0.4},      {"bottomrail", 0.4}, {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"stock", 0.5},      {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "stock", "muzzle"});

    // The bolt draws 127 back; the striker is cocked over the same stretch that throws the
    // case out.
    g.bolt.dx = 201;
    g.bolt.dy = -40;
    g.bolt.sheet = {190, 26, 20, 1, 20};
    host::BoltTravel& t = g.bolt.travel;
    t.cock_end_x = 118;
    t.stop_x = 94;
    t.extract_x = 118;
    t.insert_x = 120;
    t.end_x = 127;
    // The cocker, its region and its group's offsets.
    g.cocker = BoltCockerSpec{209, 5, 90, 70, -42, 40};
    g.cockhandle.dx = 88;
    g.cockhandle.dy = 7;
    g.cockhandle.sheet = {70, 121, 20, 20, 1};
    g.cockhandle.info = partInfo("ボルトハンドル", "Bolt handle", -20, -10, false, 0, 20);
    // The indicator and the bolt end ride with the cocker, just ahead of it.
    g.indicator = IndicatorSpec{};
    g.indicator.dx = -16;
    g.indicator.dy = -6;
    PartSpec tail = partAt("bolttail", -20, -6);
    tail.at.from = "cocker";
    tail.container = "cockerGroup";
    tail.isBody = false;
    tail.anchor.reset();
    tail.info = partInfo("ボルトエンド", "Bolt end", -70, -40, true);
    g.bolttail = tail;

    g.trigger.at = {280, 34, std::nullopt};
    g.trigger.marker = {269, 2};
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 0, false, 0, 8);

    // A rotary safety in gunMain: forward (0) fires, turned up to -80 is safe; the bolt stays
    // free on safe. It starts on fire.
    BoltSafetySpec& safety = g.selector;
    safety.sliding = false;
    safety.touchTargetSize.reset();
    safety.touchTargetDx = 0;
    safety.recordsBoltOffset = false;
    SelectorSpec& sel = safety.lever;
    sel.anchor = {0.74, 0.24};
    sel.at = {284, -28, std::nullopt};
    sel.selector = host::Selector{};
    sel.selector.lock_degree = 20;
    sel.selector.move_speed = 0.9;
    sel.selector.is_burst_continue = false;
    sel.selector.denyCockedFull = sel.selector.denyCockedHalf = false;
    sel.selector.denyBoltReady = false;
    sel.selector.isSafetyLockBolt = false;
    sel.selector.positions = {rotaryPosition(-80, true, 0, std::nullopt, false),
                              rotaryPosition(0, false, 1, "single", false)};
    sel.startNo = 2;
    sel.container = "gunMain";
    sel.isBody = true;
    sel.info = partInfo("セレクター", "Selector", 60, -60, false, 0, 15);

    // The template's catch, turned back to let the magazine go.
    g.magazinecatch = templ.magazinecatch;
    g.magazinecatch.at = {249, 24, std::nullopt};

    MagazineSpec& m = g.magazine;
    m.dx = 135;
    m.dy = -36;
    m.readyDx = 0;
    m.readyDy = -3;
    m.mediumDy = 20;
    m.mediumDegree = m.slowDegree = 2;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_width = 87;
    c.ammo_height = 15;
    c.ammo_start_x = 53;
    c.ammo_start_y = 15;
    c.ammo_ready_degree = 1;
    c.step_y = 5.5;
    c.step_double_per = 1.8;
    c.recoil_back = 45;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -20, 130, true);
    g.loadmag = templ.loadmag;

    g.barrel.at = {143, -40, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = 70;
    bp.insert_y = bp.firepoint_y = -40;
    bp.firepoint_trim_x = 140;
    bp.firepoint_trim_y = -20;
    bp.fire_scale = 1.3;
    bp.fire_suppress_scale = 0.4;
    g.barrel.info = partInfo("バレル", "Barrel", -490, -20, true);
    g.muzzle.dy = -40;
    g.muzzle.info = partInfo("マズル", "Muzzle", 20, 0, true);

    // The hand guard's top rail runs on into the upper receiver's, one line from -318 to +284.
    PartSpec handguard = framePart("handguard", 82, -46, Finish::OptionThenShadow,
                                   partInfo("ハンドガード", "Handguard", -80, -30, true), true);
    handguard.anchor = engine::Point{1, 0.5};
    handguard.rails = host::Strings{"top,-400,-2,-23"};
    PartSpec upper =
        framePart("receiverupper", 199, -47, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", -30, -50, true), true);
    upper.rails = host::Strings{"top,-123,85,-22"};
    PartSpec grip = framePart("grip", 309, 4, Finish::ShadowOnly,
                              partInfo("グリップ", "Grip", 50, 10, true), true);
    grip.anchor = engine::Point{0, 0};
    // The mounter moves by its item's offsets; its label is not offered for customising.
    PartSpec mounter =
        framePart("mounter", -223, -58, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false));
    mounter.itemOffsetX = mounter.itemOffsetY = true;
    PartSpec side = framePart("siderail", -130, -38, Finish::OptionOnly,
                              partInfo("サイドレイル", "Side rail", 0, -6, true));
    side.rails = host::Strings{"left,-70,70,0"};
    PartSpec bottom = framePart("bottomrail", -229, -15, Finish::ShadowThenOption,
                                partInfo("アンダーレイル", "Under rail", 0, 0, true));
    bottom.rails = host::Strings{"bottom,-50,50,6"};
    g.body.erase("cover");
    g.body.erase("gripsafety");
    g.body["handguard"] = handguard;
    g.body["receiverupper"] = upper;
    g.body["receiverlower"] =
        framePart("receiverlower", 180, 12, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", 40, 0, true), true);
    g.body["grip"] = grip;
    g.body["mounter"] = mounter;
    g.body["siderail"] = side;
    g.body["bottomrail"] = bottom;
    g.body["unit"] = framePart("unit", 263, -10, Finish::Neither,
                               partInfo("トリガーASSY", "Trigger ASSY", 0, 0, false));
    g.body["frontsight"].info = partInfo("フロントサイト", "Front sight", 80, -70, false);
    g.body["rearsight"].info = partInfo("リアサイト", "Rear sight", 0, -70, false);

    // The tactical stock: a body, a butt that slides out 20 and a cheek piece that rises 20.
    host::StockParams& s = g.stock;
    s.type = "tactical";
    s.x = 373;
    s.y = 10;
    s.stock_sprite_width = 220;
    s.stock_sprite_height = 88;
    s.stock_shadow_sprite_width = 136;
    s.stock_shadow_sprite_height = 69;
    s.butt_sprite_width = 76;
    s.butt_sprite_height = 135;
    s.butt_offsetX = 178;
    s.butt_offsetY = 11;
    s.butt_touch_width = 50;
    s.butt_touch_height = 135;
    s.butt_touch_offsetX = 40;
    s.butt_touch_offsetY = 0;
    s.butt_shadow_sprite_width = 61;
    s.butt_shadow_sprite_height = 92;
    s.butt_distanceX = 20;
    s.butt_step = 10;
    host::StockPiece& cheek = *s.cheek;
    cheek.sprite_width = 166;
    cheek.sprite_height = 70;
    cheek.offsetX = 46;
    cheek.offsetY = -39;
    cheek.touch_width = 160;
    cheek.touch_height = 30;
    cheek.touch_offsetX = 83;
    cheek.touch_offsetY = -21;
    cheek.distanceY = 20;
    s.lever2.reset();
    s.monopod.reset();
    s.monopod2.reset();
    g.stockInfo = partInfo("ストック", "Stock", 70, -80, true);
    // The underside rail carries an accessory monopod under the butt.
    g.stockRails = host::Strings{"bottom,118,190,45"};

    BuiltInBipodSpec& bipod = g.bipod;
    bipod.dx = -240;
    bipod.dy = -5;
    bipod.footDx = -29;
    bipod.footDy = 10;
    bipod.footAnchor = bipod.farFootAnchor = {0.09, 0.5};
    bipod.footType = "rotation_left";
    bipod.fold = host::LegFold{1, 92};
    bipod.extension = host::LegExtension{-0.18, -0.6};
    bipod.farFoot2AnchorX = -0.18;
    bipod.info = partInfo("バイポッド", "Bipod", -70, 50, true);

    // It builds no cover: accessories take the hand guard's top rail (and the upper
    // receiver's, on the same line), lights and lasers the side and bottom rails too.
    g.accessory.mountCategory = "handguard";
    g.accessory.buildsMonopods = true;
    g.restack = axsrRestack();
    g.effects = gunEffects("PropertiesFireNormalRight", "Properties1Right");
    return g;
}

GUNSIM_REGISTER_GUN("axsr", "bolt_action", [] { return boltActionLayout(axsr()); });

}  // namespace layouts
