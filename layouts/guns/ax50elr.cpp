// ax50elr: the chassis rifle of the bolt-action family, the template of its line. Against aw: a
// longer bolt drawn 166 back, a sliding safety that goes to safe 15 back, a hand guard carrying
// the accessory rail and a top rail of its own, a trigger unit, two side rails and a bottom
// rail, a grip and a hand guard moved by their items' offsets, a tactical stock whose butt
// slides back and whose cheek piece rises, a bipod folding back along the fore-end, and a
// second muzzle-smoke emitter.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// Back to front: the shadows (the bottom rail's among them, so that a rail refitted lands
// where it was), the moving groups under the chassis, the chassis and stock, the slots, the
// controls riding on the bolt, the touch areas, and the bipod over everything.
RestackOrder ax50elrRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "mounter_shadow", "frontsight_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow", "stock_base_shadow", "receiverupper_shadow",
                 "handguard_shadow", "bottomrail_shadow", "cockhandle_shadow",
                 "receiverlower_shadow", "magazine_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "receiverinner"});
    o.push_back(insertRounds());
    o.push_back(raise("magazineGroup"));
    o.push_back(removeRounds());
    raiseAll(o, {"trigger", "trigger_center", "unit"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "frontsight", "hammer", "triggerGroup", "cocker", "bolt",
                 "cockerGroup", "magazinecatch"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("handguard"));
    o.push_back(raise("mounter"));
    for (const char* n : {"stock", "stock_butt", "stock_cheek"}) o.push_back(withLayers(n));
    raiseAll(o, {"stock_lever2", "stock_lever", "stock_base"});
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"siderail", "siderail2", "bottomrail"});
    raiseGripSlotsAndBipod(o);
    return o;
}

}  // namespace

BoltActionRifle ax50elr() {
    BoltActionRifle g = aw();
    g.gun_id = "ax50elr";
    g.createPartsList = {
        "bolt",          "barrel",        "handguard", "muzzle",     "hammer",     "trigger",
        "mounter",       "siderail",      "siderail2", "bottomrail", "grip",       "receiverupper",
        "receiverlower", "receiverinner", "unit",      "cocker",     "cockhandle", "magazinecatch",
        "boltstop",      "selector",      "magazine",  "frontsight", "rearsight",  "stock",
        "indicator",     "bolttail",      "bipod",     "accessory",  "firepoint",  "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},  {"grip", 0.3},
                        {"mounter", 0.4},       {"unit", 0.4},       {"siderail", 0.4},
                        {"siderail2", 0.4},     {"bottomrail", 0.4}, {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"stock", 0.5},      {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "stock", "muzzle"});

    // The long bolt turns over its first stretch, then draws 166 back; the round is taken up
    // just short of the rear and the case thrown at 150.
    BoltSpriteSpec& bolt = g.bolt;
    bolt.dx = 182;
    bolt.dy = -38;
    bolt.sheet = {220, 28, 20, 1, 20};
    host::BoltTravel& t = bolt.travel;
    t.extract_x = 150;
    t.insert_x = 165;
    t.end_x = 166;
    t.inserting_tmp_done_per = 0.99;
    bolt.info = partInfo("ボルト", "Bolt", -40, 0, false);

    g.cocker.dx = 220;
    g.cocker.dy = 70;
    g.cocker.groupOffsetX = -62;
    g.cockhandle.dx = 105;
    g.cockhandle.dy = 3;
    g.cockhandle.sheet = {50, 113, 20, 20, 1};
    g.cockhandle.info = partInfo("ボルトハンドル", "Bolt handle", -40, -80, false, -18, 20);
    g.indicator.dx = 28;
    g.indicator.dy = 10;
    PartSpec& tail = *g.bolttail;
    tail.at.dx = 30;
    tail.at.dy = 11;
    tail.info = partInfo("ボルトエンド", "Bolt end", -130, -100, true);

    g.trigger.at = {285, 41, std::nullopt};
    g.trigger.marker = {280, -1};
    g.trigger.info = partInfo("トリガー", "Trigger", 40, 0, false, 7, -14);

    // The sliding safety rides behind the bolt: forward fires, 15 back is safe and locks it.
    SelectorSpec& sel = g.selector.lever;
    sel.at = {422, 43, std::nullopt};
    sel.selector.positions = {slidePosition(0, false, 1, "single"),
                              slidePosition(15, true, 0, std::nullopt)};
    sel.info = partInfo("セレクター", "Selector", 0, 0, false, -120, -78);

    g.magazinecatch.at = {250, 18, std::nullopt};
    g.magazinecatch.info->hint_offset_y = 25;

    MagazineSpec& m = g.magazine;
    m.dx = 106;
    m.dy = -25;
    host::MagazineColumn& c = m.column;
    c.ammo_width = 122;
    c.ammo_height = 19;
    c.ammo_start_x = 65;
    c.ammo_start_y = 10;
    c.step_y = 7;
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = -2;
    l.slide_insert_y = l.end_insert_y = -15;

    g.barrel.at = {63, -39, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = 21;
    bp.insert_y = bp.firepoint_y = -39;
    g.barrel.info = partInfo("バレル", "Barrel", -430, 0, true);
    g.muzzle.dy = -39;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 0, true);

    PartSpec upper =
        framePart("receiverupper", 178, -46, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", -80, -50, true), true);
    upper.rails = host::Strings{"top,-155,110,-27"};
    PartSpec handguard =
        movedKeepingLabel(framePart("handguard", 27, -44, Finish::OptionThenShadow,
                                    partInfo("ハンドガード", "Handguard", -135, -70, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    handguard.rails = host::Strings{"top,-275,0,-26"};
    handguard.touch = "handguard";
    PartSpec grip = movedKeepingLabel(framePart("grip", 316, 9, Finish::ShadowOnly,
                                                partInfo("グリップ", "Grip", 80, 10, true), true));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    PartSpec bottom = framePart("bottomrail", -188, -13, Finish::ShadowThenOption,
                                partInfo("ボトムレイル", "Bottom rail", 0, 70, true));
    bottom.rails = host::Strings{"bottom,-64,64,4"};
    PartSpec lower = framePart("receiverlower", 310, 28, Finish::ShadowOnly,
                               partInfo("トリガーASSY", "Trigger ASSY", -80, 0, true), true);
    g.body.erase("cover");
    g.body["receiverupper"] = upper;
    g.body["handguard"] = handguard;
    g.body["unit"] = framePart("unit", 285, 0, Finish::OptionOnly,
                               partInfo("トリガーASSY", "TriggerASSY", 0, 0, false));
    g.body["grip"] = grip;
    g.body["siderail"] = framePart("siderail", -35, -37, Finish::OptionOnly,
                                   partInfo("サイドレイル", "Side rail", 0, 0, true));
    g.body["siderail2"] = framePart("siderail2", -183, -37, Finish::OptionOnly,
                                    partInfo("サイドレイル2", "Side rail 2", 0, 0, true));
    g.body["bottomrail"] = bottom;
    g.body["receiverlower"] = lower;
    g.body["mounter"].info = partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false);

    // The tactical stock: a body, a butt that slides 23 back in steps, a cheek piece that rises
    // 14, and the lever under the comb; no monopod.
    host::StockParams& s = g.stock;
    s.type = "tactical";
    s.x = -55;
    s.y = 3;
    s.stock_sprite_width = 627;
    s.stock_sprite_height = 89;
    s.stock_shadow_sprite_width = 338;
    s.stock_shadow_sprite_height = 70;
    s.butt_sprite_width = 126;
    s.butt_sprite_height = 143;
    s.butt_offsetX = 539;
    s.butt_offsetY = 13;
    s.butt_touch_width = 60;
    s.butt_touch_height = 120;
    s.butt_touch_offsetX = 95;
    s.butt_touch_offsetY = -10;
    s.butt_shadow_sprite_width = 86;
    s.butt_shadow_sprite_height = 98;
    s.butt_distanceX = 23;
    s.butt_step = 20;
    host::StockPiece& cheek = *s.cheek;
    cheek.sprite_width = 160;
    cheek.sprite_height = 68;
    cheek.offsetX = 477;
    cheek.offsetY = -29;
    cheek.touch_width = 145;
    cheek.touch_height = 50;
    cheek.touch_offsetX = 78;
    cheek.touch_offsetY = -20;
    cheek.distanceY = 14;
    s.lever_sprite_num = s.lever_sprite_cols = s.lever_sprite_rows = 1;
    s.lever_sprite_width = 43;
    s.lever_sprite_height = 37;
    s.lever_offsetX = 590;
    s.lever_offsetY = -17;
    s.lever2.reset();
    s.monopod.reset();
    s.monopod2.reset();
    g.stockInfo = partInfo("ストック", "Stock", 550, 0, true);
    g.offsetRules.clear();

    // The legs hang from their front ends and fold back along the fore-end.
    BuiltInBipodSpec& bipod = g.bipod;
    bipod.dx = -180;
    bipod.dy = -3;
    bipod.footDx = -29;
    bipod.footDy = 10;
    bipod.footAnchor = bipod.farFootAnchor = {0.09, 0.5};
    bipod.footType = "rotation_left";
    bipod.fold = {1, 92};
    bipod.extension = {-0.18, -0.6};
    bipod.foot2AnchorY = bipod.farFoot2AnchorY = 0.5;
    bipod.farFoot2AnchorX = bipod.extension.start_anchorX;
    bipod.spring = {0, 0, 1, 1, 1};
    bipod.springAnchor = {0, 0};
    bipod.info = partInfo("バイポッド", "Bipod", -100, 30, true);

    g.accessory.mountCategory = "handguard";
    g.restack = ax50elrRestack();
    addSmokeExtra(g.effects, 90, 0.6);
    g.cartridges.ammoRotate = {130, 22, 20, 200};
    g.cartridges.caseStartScale = 0.8;
    g.cartridges.caseEndScale = 1.1;
    return g;
}

GUNSIM_REGISTER_GUN("ax50elr", "bolt_action", [] { return boltActionLayout(ax50elr()); });

}  // namespace layouts
