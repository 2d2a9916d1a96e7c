// dsr1: the bullpup bolt action of the family, the template's construction with its own data.
// The bolt lies behind the grip and the magazine behind the trigger; the fore-end slides along a
// guide rod under the barrel cover, a spare magazine rides ahead of the magazine, and a cheek
// pad rises above the butt beside its lever. The stock is a sliding butt with a cheek piece, two
// levers and a two-piece monopod. The lever turns from safe (90) through two firing positions (45
// and 0) and starts on the last. No sights, no cocking indicator; the extra muzzle smoke.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder dsr1Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "triggerguard_shadow", "mounter_shadow",
                 "foreend_shadow", "cover_shadow", "sliderod_shadow", "sparemagazine_shadow",
                 "handguard_shadow", "grip_shadow", "cheekpad_shadow", "stock_shadow",
                 "stock_butt_shadow", "receiverupper_shadow", "cockhandle_shadow",
                 "receiverlower_shadow", "magazine_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    // The far legs stay behind the inner receiver.
    raiseAll(o, {"bipod_foot_far2", "bipod_foot_far", "fireflash", "receiverinner"});
    o.push_back(insertRounds());
    o.push_back(raise("magazineGroup"));
    o.push_back(removeRounds());
    raiseAll(o, {"cheekpad", "bolt"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup", "cocker", "cockerGroup"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"hammer", "trigger", "trigger_center", "triggerGroup", "triggerguard",
                 "magazinecatch", "mounter"});
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"sliderod", "sparemagazine"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"misclever", "stock_monopod2", "stock_monopod"});
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_lever2", "stock_lever", "boltstop"});
    for (const char* n : {"cover", "foreend", "grip"}) o.push_back(withLayers(n));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "selector", "stock_touch", "stock_monopod_touch",
                 "stock_monopod2_touch", "stock_butt_touch", "stock_cheek_touch", "firepoint"});
    o.push_back(slotLights());
    // The bipod's body, near legs and spring in front of everything.
    raiseAll(o, {"bipod", "bipod_foot2", "bipod_foot", "bipod_spring"});
    return o;
}

host::SelectorPosition leverPosition(double degree, bool safe) {
    host::SelectorPosition p;
    p.degree = degree;
    p.is_safety = safe;
    p.fire_num = safe ? 0 : 1;
    if (!safe) p.mode = "single";
    return p;
}

}  // namespace

BoltActionRifle dsr1() {
    BoltActionRifle g = aw();
    g.gun_id = "dsr1";
    g.createPartsList = {
        "bolt",          "barrel",        "muzzle",    "hammer",     "trigger",
        "triggerguard",  "mounter",       "foreend",   "cover",      "sliderod",
        "misclever",     "sparemagazine", "grip",      "cheekpad",   "receiverupper",
        "receiverlower", "receiverinner", "cocker",    "cockhandle", "magazinecatch",
        "boltstop",      "selector",      "handguard", "magazine",   "stock",
        "bipod",         "accessory",     "firepoint", "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"mounter", 0.4},   {"foreend", 0.4},
                        {"cover", 0.4},         {"sliderod", 0.4},  {"sparemagazine", 0.4},
                        {"receiverupper", 0.4}, {"handguard", 0.3}, {"receiverlower", 0.6},
                        {"stock", 0.5},         {"magazine", 0.6},  {"triggerguard", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "cover", "foreend", "receiverupper", "receiverlower",
                                    "handguard", "grip", "stock", "muzzle"});

    // The bolt draws 158 back: the striker is cocked over the first 123, the case thrown out at
    // 140 with no carry, the next round taken at 152.
    g.bolt.dx = 289;
    g.bolt.dy = -82;
    g.bolt.sheet = {180, 30, 20, 1, 20};
    host::BoltTravel& t = g.bolt.travel;
    t.stop_x = 94;
    t.extract_x = 140;
    t.insert_x = 152;
    t.end_x = 158;
    t.extract_y_offset = 0;
    t.move_extract_time = t.move_extract_rotation = 0;
    t.move_extract_offset_x = t.move_extract_offset_y = 0;
    t.physics_force_x = 60;
    t.physics_force_y = -50;
    t.physics_rx_start = 0;
    t.physics_rx_end = 30;
    t.physics_rnd = 0;
    g.bolt.info = partInfo("ボルト", "Bolt", 60, -40, true);
    // The cocker alone in its group: its region spans 100 to 10 ahead of the bolt's place and 80
    // above to 70 below it, over the handle.
    g.cocker = BoltCockerSpec{52, 100, 90, 150, -62, 70};
    g.cockhandle.dx = -52;
    g.cockhandle.dy = -5;
    g.cockhandle.sheet = {75, 130, 20, 10, 2};
    g.cockhandle.info = partInfo("ボルトハンドル", "Bolt handle", 10, -10, true);
    g.bolttail.reset();

    g.trigger.at = {72, 13, std::nullopt};
    g.trigger.marker = {73, -38};
    g.trigger.group.fire_degree = -10;
    g.trigger.group.end_degree = -15;
    g.trigger.info = partInfo("トリガー", "Trigger", -20, -70, true, -10, 8);

    // The lever turns down from safe (90) through fire (45) to fire (0), where it starts; the
    // middle position is left either way, up the reverse way along y.
    BoltSafetySpec& safety = g.selector;
    safety.sliding = false;
    safety.touchTargetSize.reset();
    safety.recordsBoltOffset = false;
    SelectorSpec& sel = safety.lever;
    sel.anchor = {0.5, 0.71};
    sel.at = {64, -62, std::nullopt};
    sel.selector = host::Selector{};
    sel.selector.lock_degree = 0;
    sel.selector.move_speed = 0.5;
    host::SelectorPosition safe = leverPosition(90, true);
    safe.is_x_reverse = safe.is_y_reverse = false;
    host::SelectorPosition middle = leverPosition(45, false);
    middle.move_both = true;
    middle.is_x_plus_reverse = false;
    middle.is_y_plus_reverse = true;
    middle.is_x_minus_reverse = middle.is_y_minus_reverse = false;
    host::SelectorPosition down = leverPosition(0, false);
    down.is_x_reverse = false;
    down.is_y_reverse = true;
    sel.selector.positions = {safe, middle, down};
    sel.startNo = 3;
    sel.container = "gunMain";
    sel.isBody = true;
    sel.info = partInfo("セレクター", "Selector", 25, 20, false);

    g.magazinecatch = pushButtonCatch(300, 20);
    g.magazinecatch.noImage = true;
    g.magazinecatch.noImageWidth = 130;
    g.magazinecatch.noImageHeight = 70;
    g.magazinecatch.info->hint_offset_x = 10;
    g.magazinecatch.info->hint_offset_y = 30;
    g.boltstop.info->name_en = "Bolt stop";

    MagazineSpec& m = g.magazine;
    m.dx = 233;
    m.dy = -86;
    m.readyDx = 0;
    m.readyDy = -1;
    m.mediumDy = 20;
    m.mediumDegree = m.slowDegree = 2;
    // A stored magazine is read by its own record: one whose part the catalogue does not know
    // holds no round in the gun, and its rounds stay in the store.
    m.ownRecordOnly = true;
    host::MagazineColumn& c = m.column;
    c.ammo_width = 118;
    c.ammo_height = 23;
    c.ammo_start_x = 64;
    c.ammo_start_y = 10;
    c.ammo_start_degree = 2;
    c.ammo_ready_degree = 1;
    c.step_y = 9;
    c.recoil_degree = 0.3;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 60, 100, true);
    g.loadmag.screen_offset_y = 0;
    g.loadmag.ammo_height = 25;
    g.loadmag.follower_offset_x = g.loadmag.follower_offset_first_x = 0;

    g.barrel.at = {220, -81, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = 160;
    bp.insert_y = bp.firepoint_y = -81;
    bp.firepoint_trim_x = 220;
    g.barrel.info = partInfo("バレル", "Barrel", -520, -60, true);
    g.muzzle.dy = -81;
    g.muzzle.info = partInfo("マズル", "Muzzle", 20, -40, true);

    // The receivers, the grip and the furniture. Accessories name the cover, which has no rail:
    // they go on the mounter's top rail, the nearest.
    PartSpec mounter = movedByItem(
        framePart("mounter", 74, -108, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", -90, -70, true)));
    mounter.rails = host::Strings{"top,-498,132,0"};
    PartSpec grip = framePart("grip", 71, -43, Finish::ShadowOnly,
                              partInfo("グリップ", "Grip", 60, 120, true), true);
    grip.anchor = engine::Point{0, 0};
    PartSpec handguard = framePart("handguard", -57, -89, Finish::ShadowOnly,
                                   partInfo("バレルカバ－", "Barrel cover", -130, -30, true), true);
    handguard.anchor = engine::Point{1, 0.5};
    PartSpec inner = framePart("receiverinner", 148, -6, Finish::Neither);
    inner.at.from = "receiverupper";
    g.body = {
        {"receiverupper",
         framePart("receiverupper", 232, -75, Finish::ShadowOnly,
                   partInfo("アッパーレシーバー", "Upper receiver", -100, -80, true), true)},
        {"receiverinner", inner},
        {"receiverlower",
         framePart("receiverlower", 130, -30, Finish::ShadowOnly,
                   partInfo("ロワーレシーバー", "Lower receiver", -176, -40, true), true)},
        {"grip", grip},
        {"cover", movedJointlyByItem(
                      framePart("cover", -436, -76, Finish::ShadowThenOption,
                                partInfo("バレルガード", "Barrel guard", 0, 50, true), true))},
        {"mounter", mounter},
        {"triggerguard", framePart("triggerguard", 56, -10, Finish::ShadowOnly,
                                   partInfo("トリガーガード", "Trigger guard", 70, -5, true))},
        {"handguard", handguard},
        {"foreend", slidingForeEnd(-346, -48, -200, {"foreend02"},
                                   partInfo("フォアエンド", "Foreend", 60, 20, true))},
        {"sliderod", movedJointlyByItem(framePart(
                         "sliderod", -266, -49, Finish::ShadowThenOption,
                         partInfo("フォアエンドガイド", "Foreend guide", 60, 100, true)))},
        {"sparemagazine",
         movedJointlyByItem(framePart("sparemagazine", -31, -1, Finish::ShadowThenOption,
                                      partInfo("スペアマガジン", "Spare mag", 0, 20, true)))},
        {"cheekpad",
         risingCheekPad(416, -70, -20, partInfo("チークパッド", "Cheek pad", 0, -30, false))},
        {"misclever",
         cheekPadLever(415, -64, {46, 18}, 3, 100,
                       partInfo("チークパッドレバー", "Cheek pad lever", 0, 0, false))},
    };

    // The stock: a butt that slides out 50 in steps of 6, a cheek piece that rises 20, two
    // levers of five frames and a monopod of two sections under the butt, on a body of no size.
    host::StockParams s;
    s.type = "tactical2monopod";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 384;
    s.y = -8;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = s.stock_sprite_height = 1;
    s.stock_shadow_sprite_width = s.stock_shadow_sprite_height = 1;
    s.butt_sprite_num = s.butt_sprite_cols = s.butt_sprite_rows = 1;
    s.butt_sprite_width = 155;
    s.butt_sprite_height = 189;
    s.butt_touch_width = 140;
    s.butt_touch_height = 145;
    s.butt_touch_offsetX = 80;
    s.butt_touch_offsetY = 10;
    s.butt_distanceX = 50;
    s.butt_step = 6;
    s.butt_shadow_sprite_width = 40;
    s.butt_shadow_sprite_height = 101;
    s.cheek = movingStockPiece({26, 151}, {155, -19}, {26, 151}, {13, 0}, 20);
    s.cheek->end_degree = 0;
    // The levers' sheets: the first a column of five frames, the second a row of five, whatever
    // their layout words say.
    s.lever_sprite_num = 5;
    s.lever_sprite_width = 32;
    s.lever_sprite_height = 24;
    s.lever_sprite_layout = "horizontal";
    s.lever_sprite_cols = 1;
    s.lever_sprite_rows = 5;
    s.lever_offsetX = 31;
    s.lever_offsetY = -19;
    host::StockPiece lever2;
    lever2.sprite_num = 5;
    lever2.sprite_width = 20;
    lever2.sprite_height = 76;
    lever2.sprite_layout = "vertical";
    lever2.sprite_cols = 5;
    lever2.sprite_rows = 1;
    lever2.offsetX = 140;
    lever2.offsetY = 5;
    s.lever2 = lever2;
    // The monopod's first section shows its five steps out as frames in a row.
    s.monopod = movingStockPiece({71, 160}, {54, 53}, {70, 150}, {35, 5}, 70);
    s.monopod->sprite_num = s.monopod->sprite_cols = 5;
    s.monopod2 = movingStockPiece({39, 149}, {54, 53}, {40, 130}, {20, 30}, 60);
    g.stock = s;
    g.stockInfo = partInfo("バットストック", "Butt stock", 150, -30, true);
    g.stockRails.reset();
    g.offsetRules.clear();

    // The bipod under the barrel cover: legs that swing forward from 1 to 95 about their top,
    // feet sliding out of them, a spring that stays as it is.
    BuiltInBipodSpec& bipod = g.bipod;
    bipod.dx = -365;
    bipod.dy = -115;
    bipod.footDx = -38;
    bipod.footDy = 4;
    bipod.footAnchor = bipod.farFootAnchor = {0.04, 0.55};
    bipod.footType = "rotation_left";
    bipod.fold = host::LegFold{1, 95};
    bipod.fold.enable_offsetY = -20;
    bipod.fold.move_degree = 3;
    bipod.extension = host::LegExtension{-0.64, -1.35};
    bipod.foot2AnchorY = 0.47;
    bipod.farFoot2AnchorX = -0.64;
    bipod.farFoot2AnchorY = 0.47;
    bipod.springAnchor = {0, 0};
    bipod.springFromBody = engine::Point{-63, -17};
    bipod.spring = host::BipodSpring{0, 0, 1, 1, 1};
    bipod.info = partInfo("バイポッド", "Bipod", -50, -100, true);

    g.accessory.mountCategory = "cover";
    g.restack = dsr1Restack();
    g.effects = gunEffects("PropertiesFireNormalRight", "Properties1Right");
    addSmokeExtra(g.effects, 90, 0.6);
    g.cartridges.ammoRotate = {100, 19, 20, 200};
    g.cartridges.caseStartScale = 1.2;
    g.cartridges.caseEndScale = 1.5;
    return g;
}

GUNSIM_REGISTER_GUN("dsr1", "bolt_action", [] { return boltActionLayout(dsr1()); });

}  // namespace layouts
