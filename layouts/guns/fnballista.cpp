// fnballista: a chassis rifle of the bolt-action family. Against aw: a flatter bolt with a
// shorter draw, a rotary safety with a wide touch target behind it, a push-button magazine
// catch, a single-column magazine, a barrel guard carrying the accessory rails, a hand guard,
// side and lower rails, a grip safety, a stock with an adjustable butt, and a second
// muzzle-smoke emitter.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder fnballistaRestack() {
    RestackOrder o;
    raiseAll(
        o, {"barrelShadowGroup", "triggerShadowGroup", "mounter_shadow", "frontsight_shadow",
            "cover_shadow", "grip_shadow", "stock_shadow", "gripsafety_shadow", "handguard_shadow",
            "stock_butt_shadow", "stock_base_shadow", "receiverupper_shadow", "bottomrail_shadow",
            "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "bipod_shadow"});
    raiseRoundsBarrelAndTrigger(o);
    raiseAll(o, {"selector", "bolt", "cockerGroup"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(raise("bottomrail"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(raise("magazinecatch"));
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"mounter", "stock_monopod2", "stock_monopod"});
    o.push_back(withLayers("stock_butt"));
    o.push_back(withLayers("stock"));
    raiseAll(o, {"stock_cheek", "stock_lever2", "stock_lever", "stock_base"});
    o.push_back(withLayers("cover"));
    raiseAll(o, {"siderail", "gripsafety"});
    o.push_back(withLayers("grip"));
    o.push_back(raise("boltstop"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"indicator", "cockhandle", "selector_touch", "rearsight", "stock_touch",
                 "stock_butt_touch", "stock_cheek_touch", "stock_monopod2_touch",
                 "stock_monopod_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace

BoltActionRifle fnballista() {
    BoltActionRifle g = aw();
    g.gun_id = "fnballista";
    g.createPartsList = {
        "bolt",          "barrel",   "muzzle",     "handguard",  "hammer",        "trigger",
        "mounter",       "cover",    "grip",       "gripsafety", "receiverupper", "receiverlower",
        "receiverinner", "cocker",   "cockhandle", "siderail",   "bottomrail",    "magazinecatch",
        "boltstop",      "selector", "magazine",   "frontsight", "rearsight",     "stock",
        "indicator",     "bipod",    "accessory",  "firepoint",  "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"cover", 0.4},
                        {"mounter", 0.4},       {"siderail", 0.4},      {"bottomrail", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"stock", 0.5},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "cover", "receiverupper", "receiverlower",
                                    "handguard", "grip", "stock", "muzzle"});

    // The bolt draws 125 back and cocks the striker over its first 114.
    g.bolt.dx = 177;
    g.bolt.dy = -46;
    g.bolt.sheet = {200, 25, 20, 1, 20};
    g.bolt.travel.cock_end_x = 114;
    g.bolt.travel.end_x = 125;
    g.bolt.info = partInfo("ボルト", "Bolt", 0, 0, false);
    g.cocker.dx = 209;
    g.cocker.dy = 70;
    g.cockhandle.dx = 74;
    g.cockhandle.dy = 2;
    g.cockhandle.sheet = {80, 132, 20, 20, 1};
    g.bolttail.reset();

    g.trigger.at = {255, 41, std::nullopt};
    g.trigger.marker = {250, -1};
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 0, false, -10, -10);

    // A rotary safety in gunMain: forward (0) fires, turned up 15 is safe. Its touch target
    // stands behind the pivot, where the thumb reaches it past the bolt handle.
    BoltSafetySpec& safety = g.selector;
    safety.sliding = false;
    safety.touchTargetSize = engine::Point{50, 50};
    safety.touchTargetDx = 20;
    safety.recordsBoltOffset = true;
    SelectorSpec& sel = safety.lever;
    sel.anchor = {0.05, 0.87};
    sel.at = {236, -48, std::nullopt};
    sel.selector = host::Selector{};
    sel.selector.lock_degree = 40;
    sel.selector.move_speed = 0.9;
    sel.selector.is_burst_continue = true;
    sel.selector.isSafetyLockBolt = false;
    sel.selector.positions = {rotaryPosition(15, true, 0, std::nullopt, false),
                              rotaryPosition(0, false, 1, "single", false)};
    // The drag turns it the plain way round.
    for (auto& p : sel.selector.positions) p.is_x_reverse = false;
    sel.startNo = 2;
    sel.container = "gunMain";
    sel.isBody = false;
    sel.info = partInfo("セレクター", "Selector", 0, 0, false, 40, -8);

    // A push button behind the magazine: it has no travel of its own.
    g.magazinecatch = pushButtonCatch(212, 34);

    MagazineSpec& m = g.magazine;
    m.dx = 102;
    m.dy = -38;
    m.readyDx = 0;
    m.readyDy = -3;
    m.mediumDegree = 0;
    m.slowDegree = 0;
    host::MagazineColumn& c = m.column;
    c.is_double_column = false;
    c.ammo_width = 87;
    c.ammo_height = 15;
    c.ammo_start_x = 52;
    c.ammo_start_y = 12;
    c.ammo_ready_degree = 1;
    c.step_y = 7.5;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -20, 140, true);
    g.loadmag.screen_offset_y = -20;

    g.barrel.at = {100, -43, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_y = bp.firepoint_y = -43;
    bp.firepoint_trim_y = -5;
    g.barrel.info = partInfo("バレル", "Barrel", -430, -30, true);
    g.muzzle.dy = -43;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 0, true);

    PartSpec upper =
        stillPart("receiverupper", 162, -47, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", 0, -40, true), true);
    upper.rails = host::Strings{"top,-123,92,-27"};
    // The barrel guard carries two top rails that meet at its place.
    PartSpec cover = stillPart("cover", -121, -53, Finish::ShadowThenOption,
                               partInfo("バレルガード", "Barrel guard", 70, -40, true), true);
    cover.rails = host::Strings{"top,-150,0,-18", "top,0,159,-20"};
    PartSpec grip = stillPart("grip", 262, 9, Finish::ShadowOnly,
                              partInfo("グリップ", "Grip", 30, 60, true), true);
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    // Pressed by the hand on the grip, never touched itself.
    PartSpec gripsafety = stillPart("gripsafety", 309, 26, Finish::ShadowOnly,
                                    partInfo("グリップセイフティ", "Grip safety", 0, 0, false));
    gripsafety.anchor = engine::Point{0.19, 0.18};
    gripsafety.id = "gripsafety";
    gripsafety.mech = host::GripSafety{"rotation", 0, 1, 10};
    gripsafety.anchorUpdate = true;
    PartSpec mounter =
        stillPart("mounter", -223, -58, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false));
    mounter.itemOffsetX = mounter.itemOffsetY = true;
    g.body["receiverupper"] = upper;
    g.body["receiverlower"] =
        stillPart("receiverlower", 21, -12, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", 160, 20, true), true);
    g.body["handguard"] = stillPart("handguard", -26, -10, Finish::OptionThenShadow,
                                    partInfo("ハンドガード", "Handguard", 0, 10, true), true);
    g.body["grip"] = grip;
    g.body["gripsafety"] = gripsafety;
    g.body["siderail"] = stillPart("siderail", -190, -42, Finish::OptionOnly,
                                   partInfo("サイドレイル", "Side rail", 20, 0, true));
    g.body["bottomrail"] = stillPart("bottomrail", -215, -11, Finish::ShadowThenOption,
                                     partInfo("ロワーレイル", "Lower rail", -40, 20, true));
    g.body["cover"] = cover;
    g.body["mounter"] = mounter;

    // The long stock: a body, a butt that slides out, a cheek piece that rises, and a monopod
    // too small to be seen.
    host::StockParams& s = g.stock;
    s.type = "tactical6monopod";
    s.x = 266;
    s.y = -8;
    s.stock_sprite_width = 281;
    s.stock_sprite_height = 99;
    s.stock_shadow_sprite_width = 166;
    s.stock_shadow_sprite_height = 71;
    s.butt_sprite_width = 160;
    s.butt_sprite_height = 164;
    s.butt_offsetX = 194;
    s.butt_offsetY = 21;
    s.butt_touch_width = 75;
    s.butt_touch_height = 130;
    s.butt_touch_offsetX = 125;
    s.butt_touch_offsetY = -15;
    s.butt_shadow_sprite_width = 103;
    s.butt_shadow_sprite_height = 108;
    s.butt_distanceX = 40;
    s.butt_step = 20;
    host::StockPiece& cheek = *s.cheek;
    cheek.sprite_width = 153;
    cheek.sprite_height = 59;
    cheek.offsetX = 130;
    cheek.offsetY = -33;
    cheek.touch_width = 148;
    cheek.touch_height = 35;
    cheek.touch_offsetX = 72;
    cheek.touch_offsetY = -10;
    cheek.distanceY = 14;
    for (std::optional<host::StockPiece>* piece : {&s.monopod, &s.monopod2}) {
        host::StockPiece& p = **piece;
        p.sprite_width = p.sprite_height = 1;
        p.offsetX = 266;
        p.offsetY = 94;
        p.touch_width = p.touch_height = p.touch_offsetX = p.touch_offsetY = 0;
        p.distanceY = 0;
        p.anchorX = 0.5;
        p.anchorY = 0.07;
        p.step = 0;
    }
    g.stockInfo = partInfo("ストック", "Stock", 130, -10, true);
    g.offsetRules.clear();

    g.bipod.info = partInfo("バイポッド", "Bipod", -20, 30, false);

    g.restack = fnballistaRestack();
    // The second muzzle smoke rises where the barrel smoke falls.
    addSmokeExtra(g.effects, 90, 0.6);
    g.cartridges.caseStartScale = 1;
    g.cartridges.caseEndScale = 1.2;
    return g;
}

GUNSIM_REGISTER_GUN("fnballista", "bolt_action", [] { return boltActionLayout(fnballista()); });

}  // namespace layouts
