// ar30: ax50elr's chassis line in a lighter rifle. Against ax50elr: a shorter bolt drawn 120
// back, a rotary safety on the receiver instead of the sliding one on the bolt, a cocking
// indicator fixed in the receiver, a push-button magazine catch, a trigger guard of its own,
// no hand guard, trigger unit or second side rail, the accessory rail on the mounter, a
// one-piece stock, and a bipod folding forward that its item's offsets move.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder ar30Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerguard_shadow", "mounter_shadow", "frontsight_shadow",
                 "bottomrail_shadow", "grip_shadow", "stock_shadow", "stock_butt_shadow",
                 "receiverupper_shadow", "cockhandle_shadow", "receiverlower_shadow",
                 "magazine_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "receiverinner", "trigger", "trigger_center", "triggerGroup"});
    o.push_back(withLayers("triggerguard"));
    o.push_back(insertRounds());
    o.push_back(raise("magazineGroup"));
    o.push_back(removeRounds());
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "frontsight", "hammer", "cocker"});
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"bolt", "cockerGroup", "indicator", "bolttail", "bipod_foot_far2",
                 "bipod_foot_far", "bipod_foot2", "bipod_foot", "bipod", "bipod_spring", "stock"});
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"selector", "bottomrail"});
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"siderail", "mounter", "stock_cheek2", "stock_layer1", "stock_layer2",
                 "stock_layer3", "magazinecatch", "stock_cheek", "stock_lever"});
    o.push_back(withLayers("grip"));
    o.push_back(raise("boltstop"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "rearsight", "stock_touch", "stock_butt_touch", "stock_cheek_touch",
                 "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace

BoltActionRifle ar30() {
    BoltActionRifle g = ax50elr();
    g.gun_id = "ar30";
    g.createPartsList = {"bolt",          "barrel",       "muzzle",        "hammer",
                         "trigger",       "triggerguard", "mounter",       "siderail",
                         "bottomrail",    "grip",         "receiverupper", "receiverlower",
                         "receiverinner", "cocker",       "cockhandle",    "magazinecatch",
                         "boltstop",      "selector",     "magazine",      "frontsight",
                         "rearsight",     "stock",        "indicator",     "bolttail",
                         "bipod",         "accessory",    "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},     {"mounter", 0.4},       {"siderail", 0.4},
                        {"bottomrail", 0.4}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"stock", 0.5},      {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"grip", "barrel", "receiverupper", "receiverlower", "stock", "muzzle"});
    for (const char* gone : {"handguard", "unit", "siderail2"}) g.body.erase(gone);

    BoltSpriteSpec& bolt = g.bolt;
    bolt.dx = 137;
    bolt.dy = -52;
    bolt.sheet.width = 172;
    bolt.sheet.height = 24;
    bolt.travel.end_x = 120;
    bolt.travel.cock_end_x = 100;
    bolt.travel.extract_x = 110;
    bolt.travel.insert_x = 117;
    bolt.travel.inserting_tmp_done_per = 0.95;
    bolt.info.custom_offset_x = 0;
    g.cocker.width = 70;
    g.cocker.dx = 165;
    g.cocker.groupOffsetX = -55;
    g.cockhandle.dx = 81;
    g.cockhandle.dy = 8;
    g.cockhandle.sheet.height = 133;
    g.cockhandle.info = partInfo("ボルトハンドル", "Bolt handle", -20, -10, false, -10, 20);
    // The indicator shows through the receiver and stays there while the bolt moves.
    g.indicator.fromCocker = false;
    g.indicator.dx = 233;
    g.indicator.dy = -53;
    g.indicator.container = "gunMain";
    g.bolttail->at.dx = 17;
    g.bolttail->at.dy = 8;
    g.bolttail->info.reset();

    g.trigger.at = {230, 26, std::nullopt};
    g.trigger.marker = {202, -15};
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 0, false, -6, -12);
    PartSpec guard = framePart("triggerguard", 238, 11, Finish::ShadowOnly,
                               partInfo("トリガーガード", "Trigger guard", -40, 20, true), true);
    g.body["triggerguard"] = guard;

    // A rotary lever on the receiver: forward (0) fires, turned to 20 is safe. It blocks the
    // trigger and leaves the bolt free, and moves whatever the bolt stands at.
    BoltSafetySpec& safety = g.selector;
    safety.sliding = false;
    SelectorSpec& sel = safety.lever;
    sel.anchor = {0.5, 0.9};
    sel.at = {225, -20, std::nullopt};
    sel.selector = host::Selector{};
    sel.selector.lock_degree = -11;
    sel.selector.move_speed = 0.9;
    sel.selector.is_burst_continue = false;
    sel.selector.denyBoltReady = false;
    sel.selector.positions = {rotaryPosition(0, false, 1, "single", false),
                              rotaryPosition(20, true, 0, std::nullopt, false)};
    for (auto& p : sel.selector.positions) p.is_x_reverse = false;
    sel.startNo = 1;
    sel.container = "gunMain";
    sel.isBody = true;
    sel.info = partInfo("セレクター", "Selector", 60, -60, false, 10, -26);

    // A push button ahead of the trigger guard: it has no travel of its own.
    g.magazinecatch = pushButtonCatch(182, -18);

    MagazineSpec& m = g.magazine;
    m.dx = 70;
    m.dy = -50;
    m.column.ammo_start_x = 50;
    m.column.ammo_start_y = 12;
    m.column.step_y = 8;
    m.column.recoil_back = 30;
    m.column.ammo_width = 87;
    m.column.ammo_height = 15;
    m.info.custom_offset_x = 0;
    m.info.custom_offset_y = 150;
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = -14;
    l.medium_insert_y = -18;
    l.slide_insert_y = l.end_insert_y = -10;
    l.ammo_height = 35;

    g.barrel.at = {47, -51, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = 18;
    bp.insert_y = bp.firepoint_y = -51;
    bp.firepoint_trim_x = 240;
    bp.fire_scale = 1.5;
    bp.fire_suppress_scale = 0.2;
    g.barrel.info.custom_offset_x = -320;
    g.muzzle.dy = -51;
    g.muzzle.info.custom_offset_x = 30;
    g.muzzle.info.custom_offset_y = 10;

    auto place = [&](const char* category, double dx, double dy) -> PartSpec& {
        PartSpec& p = g.body.at(category);
        p.at = {dx, dy, std::nullopt};
        return p;
    };
    auto label = [](PartSpec& p, double x, double y) {
        p.info->custom_offset_x = x;
        p.info->custom_offset_y = y;
    };
    label(g.body.at("frontsight"), 0, 0);
    label(g.body.at("rearsight"), 0, 0);
    PartSpec& upper = place("receiverupper", 132, -45);
    upper.rails.reset();
    label(upper, 40, -35);
    PartSpec& grip = place("grip", 250, 7);
    grip.touch.reset();
    label(grip, 60, 20);
    label(place("siderail", -95, -25), -20, -20);
    PartSpec& bottom = place("bottomrail", -140, -3);
    bottom.rails.reset();
    label(bottom, -30, 40);
    // The accessory rail runs along the mounter over the receiver; its item never moves it.
    PartSpec& mounter = place("mounter", 102, -73);
    mounter.itemOffsetX = mounter.itemOffsetY = false;
    mounter.rails = host::Strings{"top,-82,84,-2"};
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", -60, -40, true);
    PartSpec& lower = place("receiverlower", 62, -23);
    lower.info->name_jp = "ロワーレシーバー";
    lower.info->name_en = "Lower receiver";

    // A one-piece stock: no butt, cheek piece or lever moves on it.
    host::StockParams s;
    s.type = "fixed";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 268;
    s.y = 30;
    s.stock_sprite_width = 335;
    s.stock_sprite_height = 153;
    s.stock_shadow_sprite_width = 193;
    s.stock_shadow_sprite_height = 103;
    g.stock = s;
    g.stockInfo = partInfo("ストック", "Stock", 170, -40, true);

    // The legs hang from their rear ends and fold forward under the fore-end; the item's
    // offsets move the whole bipod, its label staying put.
    BuiltInBipodSpec& bipod = g.bipod;
    bipod.dx = -133;
    bipod.dy = 9;
    bipod.itemOffsets = true;
    bipod.footDx = 6;
    bipod.footDy = 7;
    bipod.footAnchor = bipod.farFootAnchor = {0.94, 0.62};
    bipod.footType = "rotation_right";
    bipod.fold = {2, -92};
    bipod.extension = {0.94, 1.5};
    bipod.foot2AnchorY = bipod.farFoot2AnchorY = 0.6;
    bipod.farFoot2AnchorX = bipod.extension.start_anchorX;
    bipod.spring = {1, -63, 1.05, 1.04, 0.69};
    bipod.springAnchor = {0.96, 0.5};
    bipod.springFromBody = engine::Point{45, -9};
    bipod.info = partInfo("バイポッド", "Bipod", 25, 40, false);

    // It builds no cover: the accessories take the mounter's rail.
    g.accessory.mountCategory = "mounter";
    g.restack = ar30Restack();
    g.cartridges.ammoRotate = {100, 19, 20, 200};
    g.cartridges.caseStartScale = g.cartridges.caseEndScale = 0.88;
    return g;
}

GUNSIM_REGISTER_GUN("ar30", "bolt_action", [] { return boltActionLayout(ar30()); });

}  // namespace layouts
