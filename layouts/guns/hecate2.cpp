// hecate2: a large-bore chassis rifle of the bolt-action family, axsr's data with differences: a
// long bolt with a long draw, a sliding safety in gunMain with a touch target where it starts,
// a cocking indicator fixed in the receiver, a trigger guard, a trunnion, a carrying handle that
// folds and unfolds, rails on the mounter and a side rail (accessories mount on the mounter's),
// a grip and mounter moved by their items' offsets with their labels kept in place, a bipod
// moved the same way, a stock with a sliding butt, a cheek piece and a monopod, and the second
// muzzle smoke.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder hecate2Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "triggerguard_shadow",
                 "trunions_shadow", "mounter_shadow", "frontsight_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow", "stock_base_shadow", "receiverupper_shadow",
                 "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    // The carrying handle lies behind every other part.
    raiseAll(o, {"fireflash", "handle", "receiverinner"});
    raiseRoundsTriggerAndBarrel(o);
    raiseAll(o,
             {"barrelGroup", "frontsight", "hammer", "triggerGroup", "mounter", "magazinecatch"});
    o.push_back(withLayers("triggerguard"));
    o.push_back(withLayers("trunions"));
    raiseAll(o, {"cocker", "stock_monopod2", "stock_monopod"});
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"bolt", "cockerGroup", "indicator"});
    // The receivers and the grip cover the bipod where they overlap.
    raiseAll(o, {"bipod_foot_far", "bipod_foot_far2", "bipod", "bipod_foot", "bipod_foot2",
                 "bipod_spring", "stock_cheek2"});
    o.push_back(withLayers("stock"));
    raiseAll(o, {"stock_cheek", "stock_lever2", "stock_lever", "stock_base"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(raise("siderail"));
    o.push_back(withLayers("grip"));
    o.push_back(raise("boltstop"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"selector", "cockhandle", "selector_touch", "rearsight", "stock_touch",
                 "stock_butt_touch", "stock_cheek_touch", "stock_monopod2_touch",
                 "stock_monopod_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace

BoltActionRifle hecate2() {
    BoltActionRifle g = axsr();
    g.gun_id = "hecate2";
    g.createPartsList = {"bolt",          "barrel",        "muzzle",   "hammer",    "trigger",
                         "triggerguard",  "mounter",       "siderail", "grip",      "receiverupper",
                         "receiverlower", "receiverinner", "trunions", "cocker",    "cockhandle",
                         "magazinecatch", "boltstop",      "selector", "magazine",  "frontsight",
                         "rearsight",     "handle",        "stock",    "indicator", "bipod",
                         "accessory",     "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},   {"mounter", 0.4},       {"siderail", 0.4},
                        {"trunions", 0.3}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"stock", 0.5},    {"handle", 0.5},        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"trunions", "grip", "barrel", "receiverupper", "receiverlower",
                                    "stock", "muzzle"});

    // The long bolt draws 200 back: the striker is cocked over the first 123, the case thrown
    // out at 190.
    g.bolt.dx = 152;
    g.bolt.dy = -43;
    g.bolt.sheet = {290, 36, 20, 1, 20};
    host::BoltTravel& t = g.bolt.travel;
    t.cock_end_x = 123;
    t.extract_x = 190;
    t.insert_x = 195;
    t.end_x = 200;
    // The cocker alone in its group: its region spans 50 to 120 behind the bolt's place, over
    // the handle.
    g.cocker = BoltCockerSpec{182, 70, 70, 140, -62, 60};
    g.cockhandle.dx = 98;
    g.cockhandle.dy = 13;
    g.cockhandle.sheet = {50, 120, 20, 20, 1};
    g.cockhandle.info = partInfo("ボルトハンドル", "Bolt handle", -20, -10, false, -10, 20);
    // The indicator stands in the receiver and does not ride with the bolt.
    g.indicator.fromCocker = false;
    g.indicator.dx = 262;
    g.indicator.dy = -38;
    g.indicator.travel = 11;
    g.indicator.container = "gunMain";
    g.bolttail.reset();
    g.body.erase("unit");

    g.trigger.at = {260, 36, std::nullopt};
    g.trigger.marker = {255, -6};
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 0, false, 10, -8);
    PartSpec guard = framePart("triggerguard", 185, 18, Finish::ShadowOnly,
                               partInfo("トリガーガード", "Trigger guard", 60, 10, true), true);
    g.body["triggerguard"] = guard;

    // A safety sliding 6 back for safe, in gunMain, that locks the bolt on safe and is refused
    // while the bolt is open. Its touch target stays where the lever starts.
    BoltSafetySpec& safety = g.selector;
    safety.sliding = true;
    safety.touchTargetSize = engine::Point{30, 30};
    safety.touchTargetDx = 0;
    SelectorSpec& sel = safety.lever;
    sel.anchor = {0.5, 0.5};
    sel.at = {262, -26, std::nullopt};
    sel.selector = host::Selector{};
    sel.selector.is_burst_continue = false;
    sel.selector.denyCockedFull = sel.selector.denyCockedHalf = false;
    sel.selector.denyBoltReady = true;
    sel.selector.isSafetyLockBolt = true;
    sel.selector.positions = {slidePosition(0, false, 1, "single"),
                              slidePosition(6, true, 0, std::nullopt)};
    sel.startNo = 1;
    sel.info = partInfo("セレクター", "Selector", 60, -60, false, 12, 0);

    g.magazinecatch.at = {224, 10, std::nullopt};
    g.magazinecatch.anchor = engine::Point{0.72, 0.2};
    g.magazinecatch.mech = host::MagazineCatch{0, 4, 6};
    g.magazinecatch.info->hint_offset_y = 30;

    MagazineSpec& m = g.magazine;
    m.dx = 72;
    m.dy = -56;
    host::MagazineColumn& c = m.column;
    c.ammo_width = 128;
    c.ammo_height = 20;
    c.ammo_start_x = 75;
    c.ammo_start_y = 19;
    c.step_y = 8;
    c.recoil_back = 30;
    m.info.custom_offset_x = 0;
    m.info.custom_offset_y = 150;
    g.loadmag.screen_offset_x = -12;
    g.loadmag.ammo_height = 30;

    g.barrel.at = {20, -43, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = -20;
    bp.insert_y = bp.firepoint_y = -43;
    bp.firepoint_trim_x = 240;
    bp.fire_scale = 1.5;
    bp.fire_suppress_scale = 0.2;
    g.barrel.info.custom_offset_x = -320;
    g.barrel.info.custom_offset_y = -40;
    g.muzzle.dy = -43;
    g.muzzle.info.custom_offset_x = 30;
    g.muzzle.info.custom_offset_y = 10;

    // The grip and the mounter move by their items' offsets, each where given, and keep their
    // labels in place; the mounter's rail moves with it.
    g.body.erase("handguard");
    g.body.erase("bottomrail");
    g.body["receiverupper"] =
        framePart("receiverupper", 140, -42, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", 130, -50, true), true);
    g.body["receiverlower"] =
        framePart("receiverlower", 145, -19, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", -40, 0, true), true);
    PartSpec grip = movedKeepingLabel(framePart("grip", 284, 3, Finish::ShadowOnly,
                                                partInfo("グリップ", "Grip", 80, 10, true), true));
    grip.anchor = engine::Point{0, 0};
    g.body["grip"] = grip;
    PartSpec mounter = movedKeepingLabel(
        framePart("mounter", 59, -73, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 70, -50, true)));
    mounter.rails = host::Strings{"top,-227,226,-8"};
    g.body["mounter"] = mounter;
    PartSpec side = framePart("siderail", -56, -36, Finish::OptionOnly,
                              partInfo("サイドレイル", "Side rail", 0, 0, true));
    side.rails = host::Strings{"left,-58,57,-3"};
    g.body["siderail"] = side;
    g.body["trunions"] = framePart("trunions", -59, -31, Finish::ShadowOnly,
                                   partInfo("トラニオン", "Trunnion", -80, -40, true), true);
    g.body["frontsight"].info = partInfo("フロントサイト", "Front sight", 0, 0, false);
    g.body["rearsight"].info = partInfo("リアサイト", "Rear sight", 0, 0, false);

    // The carrying handle over the receiver, folded flat on its first frame.
    CarryingHandleSpec handle;
    handle.dx = -61;
    handle.dy = -125;
    handle.frameWidth = 150;
    handle.frameHeight = 130;
    handle.cols = 1;
    handle.rows = 20;
    handle.info = partInfo("キャリングハンドル", "Carrying handle", 50, 20, false);
    g.handle = handle;

    // The stock: a butt that slides out 30, a cheek piece that rises 10 and a monopod under the
    // butt that extends 30; its second section is too small to be seen.
    host::StockParams& s = g.stock;
    s.type = "tactical6monopod";
    s.x = 348;
    s.y = -18;
    s.stock_sprite_width = 225;
    s.stock_sprite_height = 47;
    s.stock_shadow_sprite_width = 137;
    s.stock_shadow_sprite_height = 50;
    s.butt_sprite_width = 153;
    s.butt_sprite_height = 135;
    s.butt_offsetX = 110;
    s.butt_offsetY = 20;
    s.butt_touch_width = 40;
    s.butt_touch_height = 138;
    s.butt_touch_offsetX = 133;
    s.butt_touch_offsetY = 0;
    s.butt_shadow_sprite_width = 101;
    s.butt_shadow_sprite_height = 93;
    s.butt_distanceX = 30;
    s.butt_step = 10;
    host::StockPiece& cheek = *s.cheek;
    cheek.sprite_width = 166;
    cheek.sprite_height = 62;
    cheek.offsetX = 62;
    cheek.offsetY = -20;
    cheek.touch_width = 150;
    cheek.touch_height = 30;
    cheek.touch_offsetX = 75;
    cheek.touch_offsetY = -14;
    cheek.distanceY = 10;
    host::StockPiece lever2;
    lever2.sprite_layout = "vertical";
    s.lever2 = lever2;
    host::StockPiece monopod;
    monopod.sprite_num = monopod.sprite_cols = monopod.sprite_rows = 1;
    monopod.sprite_width = 31;
    monopod.sprite_height = 169;
    monopod.offsetX = 185;
    monopod.offsetY = 40;
    monopod.touch_width = 31;
    monopod.touch_height = 170;
    monopod.touch_offsetX = monopod.touch_offsetY = 0;
    monopod.distanceX = 0;
    monopod.distanceY = 30;
    monopod.step = 10;
    monopod.anchorX = 0.5;
    monopod.anchorY = 0.059;
    s.monopod = monopod;
    host::StockPiece monopod2;
    monopod2.sprite_num = monopod2.sprite_cols = monopod2.sprite_rows = 1;
    monopod2.sprite_width = monopod2.sprite_height = 1;
    monopod2.offsetX = 170;
    monopod2.offsetY = 50;
    monopod2.touch_width = monopod2.touch_height = 0;
    monopod2.touch_offsetX = monopod2.touch_offsetY = 0;
    monopod2.distanceX = monopod2.distanceY = 0;
    monopod2.step = 0;
    monopod2.anchorX = monopod2.anchorY = 0;
    s.monopod2 = monopod2;
    g.stockInfo = partInfo("ストック", "Stock", 150, -10, true);
    g.stockRails.reset();

    // The bipod keeps the anchor it is made with and moves, legs and all, by its item's offsets;
    // its label stays in place.
    BuiltInBipodSpec& bipod = g.bipod;
    bipod.dx = -136;
    bipod.dy = -14;
    bipod.footDx = -56;
    bipod.footDy = 41;
    bipod.footAnchor = bipod.farFootAnchor = {0.859, 0.5};
    bipod.footType = "rotation_right";
    bipod.fold = host::LegFold{1, -92};
    bipod.extension = host::LegExtension{1.15, 1.4};
    bipod.farFoot2AnchorX = 1.15;
    bipod.keepsAnchor = true;
    bipod.itemOffsets = true;
    bipod.info = partInfo("バイポッド", "Bipod", -20, 50, true);

    // It builds no cover: accessories take the mounter's top rail, lights and lasers the side
    // rail too. No accessory monopod here.
    g.accessory.mountCategory = "mounter";
    g.accessory.buildsMonopods = false;
    g.restack = hecate2Restack();
    addSmokeExtra(g.effects, 90, 0.6);
    return g;
}

GUNSIM_REGISTER_GUN("hecate2", "bolt_action", [] { return boltActionLayout(hecate2()); });

}  // namespace layouts
