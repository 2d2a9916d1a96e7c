// aw50: the large-bore rifle of the family. Over the aw: a fixed hand guard and a third leg
// under the stock, a rotary safety on the receiver (safe first, the gun starting on fire, with
// a second touch target at its pivot), the cocking indicator on the receiver instead of
// riding with the bolt, a single column of large rounds, a monopod base in place of the lower
// rail, a customisable lower receiver, the side smoke of its muzzle brake and its own stacking.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// Builds the aw50 record by copying aw() and overwriting only what differs, so anything not
// assigned here follows aw(). aw50Restack() returns the drawing order as a list whose later
// entries lie in front, and aw50() stores it in the record. The registered factory passes the
// finished record to boltActionLayout(). Across the record, smaller x lies towards the muzzle and
// smaller y lies higher.
RestackOrder aw50Restack() {
    RestackOrder o;
    // Shadows go in first so that no part, slot or round is ever covered by one.
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "mounter_shadow", "frontsight_shadow",
                 "handguard_shadow", "thirdleg_shadow", "cover_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow", "stock_base_shadow", "receiverupper_shadow",
                 "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "receiverinner"});
    // Placed before magazineGroup, so a round being inserted passes behind the magazine;
    // removeRounds() follows the group, so a round taken out passes in front of it.
    o.push_back(insertRounds());
    o.push_back(raise("magazineGroup"));
    o.push_back(removeRounds());
    // The body in front of both legs here, the spring over it.
    raiseAll(o, {"trigger", "trigger_center", "bipod_foot_far2", "bipod_foot_far", "bipod_foot2",
                 "bipod_foot", "bipod", "bipod_spring"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "frontsight", "hammer", "triggerGroup", "cocker", "bolt",
                 "cockerGroup", "magazinecatch", "indicator"});
    // The loop order is also the stacking order: the lower receiver covers the upper, and the hand
    // guard covers both.
    for (const char* n : {"receiverupper", "receiverlower", "handguard"})
        o.push_back(withLayers(n));
    raiseAll(o, {"mounter", "stock_butt", "stock_cheek"});
    o.push_back(withLayers("stock"));
    raiseAll(o, {"stock_lever2", "stock_lever", "stock_base"});
    o.push_back(withLayers("thirdleg"));
    raiseAll(o, {"stock_monopod2", "stock_monopod", "cover", "siderail", "grip", "boltstop"});
    o.push_back(slots());
    o.push_back(frontSlots());
    // Controls and touch areas come after the body parts and the slots, which would otherwise lie
    // over them.
    raiseAll(o, {"selector", "cockhandle", "selector_touch", "rearsight", "stock_touch",
                 "stock_butt_touch", "stock_cheek_touch", "stock_monopod2_touch",
                 "stock_monopod_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace

BoltActionRifle aw50() {
    BoltActionRifle g = aw();
    g.gun_id = "aw50";
    // Replaces aw's list outright. The hand guard and third leg named here get their body entries
    // further down, and no bolttail is named because that part is dropped below.
    g.createPartsList = {"bolt",          "barrel",        "muzzle",    "handguard",
                         "thirdleg",      "hammer",        "trigger",   "mounter",
                         "cover",         "siderail",      "grip",      "receiverupper",
                         "receiverlower", "receiverinner", "cocker",    "cockhandle",
                         "magazinecatch", "boltstop",      "selector",  "magazine",
                         "frontsight",    "rearsight",     "stock",     "indicator",
                         "bipod",         "accessory",     "firepoint", "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"thirdleg", 0.3},
                        {"cover", 0.4},         {"mounter", 0.4},       {"siderail", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"stock", 0.5},
                        {"magazine", 0.6}};
    // Works on the list just assigned, so it must stay after that assignment, which would discard
    // rows added earlier.
    addLayerRows(g.transPartsList,
                 {"barrel", "receiverupper", "receiverlower", "handguard", "stock", "muzzle"});

    BoltSpriteSpec& bolt = g.bolt;
    bolt.dx = 187;
    bolt.dy = -50;
    bolt.sheet = {290, 36, 20, 1, 20};
    // Distances the bolt has been drawn back, kept in rising order: with the bolt 172 back the
    // case is already out, at 175 the next round is taken up, and 180 is the end of the stroke.
    bolt.travel.extract_x = 170;
    bolt.travel.insert_x = 175;
    bolt.travel.end_x = 180;
    bolt.info = partInfo("ボルト", "Bolt", 0, 0, false);
    g.cocker.dx = 209;
    g.cockhandle.dx = 68;
    g.cockhandle.dy = 10;
    g.cockhandle.sheet = {50, 120, 20, 20, 1};
    g.cockhandle.info = partInfo("ボルトハンドル", "Bolt handle", -20, -10, false, 0, 20);
    // The indicator sits on the receiver: it does not travel with the bolt.
    g.indicator = {false, 310, -33, 4, {0, 0.5}, "gunMain"};
    g.bolttail.reset();

    g.trigger.at = {288, 40, std::nullopt};
    // Given in the same coordinates as the trigger, not relative to it: 5 less in x and 42 less in
    // y. Moving the trigger means moving the marker too.
    g.trigger.marker = {283, -2};
    g.trigger.info = partInfo("トリガー", "Trigger", 10, 0, true, -10, -8);

    // A rotary safety on the receiver, safe (back, -120) first; it does not lock the bolt.
    SelectorSpec& sel = g.selector.lever;
    sel.anchor = {0.5, 0.33};
    sel.at = {288, -34, std::nullopt};
    // Clears every selector setting inherited from aw(), so it must come before the lines that
    // fill the selector in.
    sel.selector = {};
    sel.selector.lock_degree = 40;
    sel.selector.move_speed = 0.9;
    sel.selector.denyBoltReady = false;
    sel.selector.isSafetyLockBolt = false;
    sel.selector.positions = {rotaryPosition(-120, true, 0, std::nullopt, true),
                              rotaryPosition(0, false, 1, "single", true)};
    // Counts positions from 1, so 2 is the second entry, fire at 0 degrees. Reordering the
    // positions means changing this number as well.
    sel.startNo = 2;
    sel.container = "gunMain";
    sel.isBody = true;
    sel.info = partInfo("セレクター", "Selector", 60, -60, false, 12, 0);
    g.selector.sliding = false;
    g.selector.touchTargetSize = engine::Point{30, 30};

    g.magazinecatch.at = {240, 6, std::nullopt};
    g.magazinecatch.anchor = engine::Point{0.8, 0.16};
    g.magazinecatch.mech = host::MagazineCatch{0, 4, 6};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 30);

    MagazineSpec& m = g.magazine;
    m.dx = 87;
    m.dy = -47;
    m.column.is_double_column = false;
    m.column.ammo_start_x = 70;
    m.column.ammo_start_y = 16;
    m.column.step_y = 9;
    m.column.ammo_width = 138;
    m.column.ammo_height = 23;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 0, 150, true);
    // The loading view has its own flag, separate from the one in the magazine's column; the two
    // have to agree.
    g.loadmag.is_double_column = false;
    g.loadmag.screen_offset_x = -12;

    // The bore line is y -50, repeated in the bolt's dy, the barrel, its insert and fire points
    // and the muzzle's dy. Shifting one alone would put the bolt, rounds or flash off the barrel.
    g.barrel.at = {70, -50, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = -20;
    bp.insert_y = -50;
    bp.firepoint_x = -480;
    bp.firepoint_y = -50;
    bp.fire_scale = 1.5;
    bp.fire_suppress_scale = 0.2;
    g.barrel.info = partInfo("バレル", "Barrel", -430, -40, true);
    g.muzzle.dy = -50;
    g.muzzle.info = partInfo("マズル", "Muzzle", 30, 10, true);

    // at() edits the entry copied from aw() and throws if there is none, whereas the [] used for
    // the hand guard and third leg adds one.
    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {156, -35, std::nullopt};
    // Side, start, end and height, measured from the part's own position: 156 - 68 = 88 to 156 +
    // 157 = 313, at y -35 - 36 = -71. Moving the receiver carries the rail along.
    upper.rails = host::Strings{"top,-68,157,-36"};
    upper.info = partInfo("アッパーレシーバー", "Upper receiver", 100, -50, true);
    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {179, 1, std::nullopt};
    lower.patterns = true;
    lower.info = partInfo("ロワーレシーバー", "Lower receiver", -40, 0, true);
    PartSpec& side = g.body.at("siderail");
    side.at = {-110, -27, std::nullopt};
    side.info = partInfo("サイドレイル", "Side rail", -50, -20, true);
    g.body.at("mounter").info =
        partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false);
    // The cover category is the monopod base under the back of the stock: still, whatever part.
    PartSpec base = partAt("cover", 519, 81);
    base.finish = Finish::ShadowThenOption;
    base.info = partInfo("モノポッドベース", "Monopod base", 0, 0, false);
    // The whole entry is replaced, so nothing of aw's cover remains.
    g.body.at("cover") = base;
    PartSpec handguard = partAt("handguard", -110, -19);
    handguard.finish = Finish::OptionThenShadow;
    handguard.patterns = true;
    handguard.info = partInfo("ハンドガード", "Handguard", 50, 10, true);
    g.body["handguard"] = handguard;
    PartSpec thirdleg = partAt("thirdleg", 398, 85);
    thirdleg.anchor = engine::Point{0.04, 0.11};
    thirdleg.finish = Finish::OptionThenShadow;
    thirdleg.patterns = true;
    thirdleg.info = partInfo("サードレグ", "Third leg", 0, 0, false);
    // Has to run before the next statement, because the map receives a copy and later changes to
    // the local would not reach it.
    builtFolded(thirdleg, {-3, 12});
    g.body["thirdleg"] = thirdleg;

    host::StockParams& s = g.stock;
    s.type = "tactical5monopod";
    s.x = 228;
    s.y = 31;
    s.stock_sprite_width = 336;
    s.stock_sprite_height = 132;
    s.stock_shadow_sprite_width = 192;
    s.stock_shadow_sprite_height = 92;
    s.butt_sprite_width = 165;
    s.butt_sprite_height = 137;
    // The butt's touch area and sliding distance are not set here and stay as aw() has them.
    s.butt_offsetX = 216;
    s.butt_offsetY = -40;
    s.butt_shadow_sprite_width = 108;
    s.butt_shadow_sprite_height = 94;
    // Dereferenced without a check, so aw() must supply a cheek piece; the same holds for monopod
    // and monopod2 below.
    host::StockPiece& cheek = *s.cheek;
    cheek.sprite_width = 143;
    cheek.sprite_height = 40;
    cheek.offsetX = 203;
    cheek.offsetY = -85;
    // With no touch area and no travel, the cheek piece stays fixed.
    cheek.touch_width = cheek.touch_height = 0;
    cheek.distanceY = 0;
    host::StockPiece& monopod = *s.monopod;
    monopod.sprite_width = 25;
    monopod.sprite_height = 89;
    monopod.offsetX = 277;
    monopod.offsetY = 70;
    monopod.touch_width = 25;
    monopod.touch_height = 50;
    monopod.touch_offsetX = 13;
    monopod.touch_offsetY = 20;
    // Of the cheek piece and the two monopod pieces, only this one has travel, 30 in y, and a
    // touch area to work it by.
    monopod.distanceY = 30;
    host::StockPiece& monopod2 = *s.monopod2;
    monopod2.sprite_width = 25;
    monopod2.sprite_height = 89;
    monopod2.offsetX = 25;
    monopod2.offsetY = 5;
    monopod2.touch_width = monopod2.touch_height = 0;
    monopod2.touch_offsetX = monopod2.touch_offsetY = 0;
    monopod2.distanceY = 0;
    monopod2.step = 0;
    g.stockInfo = partInfo("ストック", "Stock", 250, -50, true);

    BuiltInBipodSpec& bipod = g.bipod;
    bipod.dx = -237;
    bipod.dy = 9;
    bipod.footDx = -4;
    bipod.footDy = 15;
    bipod.footAnchor = {0.957, 0.32};
    bipod.extension = {1.3, 1.9};

    g.restack = aw50Restack();
    g.offsetRules.clear();  // whatever stock is fitted keeps its label and its stacking

    // Changes g.effects in place, so any new assignment to g.effects belongs above this call.
    addSmokeExtra(g.effects, 90, 0.6);
    // A thrown case starts at its normal size and ends a fifth larger.
    g.cartridges.caseStartScale = 1;
    g.cartridges.caseEndScale = 1.2;
    return g;
}

// The lambda captures nothing and builds a new record on each call, so layouts share no record.
// The id repeats g.gun_id; keep the two equal.
GUNSIM_REGISTER_GUN("aw50", "bolt_action", [] { return boltActionLayout(aw50()); });

}  // namespace layouts
