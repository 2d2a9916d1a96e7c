// cm200: a bolt-action rifle on the aw's frame with its own furniture: a trigger unit and a
// barrel cover, a near image of the receiver over the bolt, a carrying handle and a barrel ring
// with colour patterns, a rotary safety (safe first, the gun starting on fire), a stock whose
// butt slides, bipod legs that fold the other way, a single column of larger rounds, the side
// smoke of its muzzle brake and its own stacking. No side rail, no bolt tail.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// Builds the drawing order from back to front: what is raised later is drawn over what was raised
// earlier. The order of the pushes is therefore the depth order, and moving a line changes which
// part hides which.
RestackOrder cm200Restack() {
    RestackOrder o;
    // The part shadows go first, with the slot shadows right after them, so that they lie beneath
    // the images raised below.
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "frontsight_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow", "handguard_shadow", "cover_shadow",
                 "receiverupper_shadow", "cockhandle_shadow", "receiverlower_shadow",
                 "magazine_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    // The far bipod feet come up before the receiver and stay behind the gun; bipod_foot and
    // bipod_foot2 are raised much later and stand in front of it.
    raiseAll(o, {"fireflash", "bipod_foot_far2", "bipod_foot_far"});
    // The cheek piece and the monopod come before stock_butt, so the butt covers them where they
    // overlap.
    o.push_back(withLayers("stock_cheek"));
    raiseAll(o, {"stock_monopod", "receiverinner"});
    // The two round entries stand on either side of magazineGroup: insertRounds() before it,
    // removeRounds() after it. Swapping them changes which rounds the magazine hides.
    o.push_back(insertRounds());
    o.push_back(raise("magazineGroup"));
    o.push_back(removeRounds());
    raiseAll(o, {"trigger", "trigger_center"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    // The lockwork and the bolt are raised before the receiver, handguard and grip, which then
    // cover them.
    raiseAll(o, {"barrelGroup", "frontsight", "hammer", "triggerGroup", "selector", "cocker",
                 "cockerGroup", "bolt", "mounter", "magazinecatch", "unit"});
    for (const char* n : {"receiverlower", "receiverupper", "handguard", "grip", "cover"})
        o.push_back(withLayers(n));
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_lever", "stock_cover"});
    // Has to follow the bolt, or the near image of the receiver would fall behind it.
    o.push_back(withLayers("receiverupper_near"));
    raiseAll(o, {"boltstop", "bipod", "bipod_foot2", "bipod_foot", "bipod_spring"});
    o.push_back(slots());
    o.push_back(frontSlots());
    // The stock's touch areas are raised after the images they belong to: stock_butt_touch, for
    // instance, comes after stock_butt.
    raiseAll(o, {"cockhandle", "rearsight", "stock_touch", "stock_butt_touch", "stock_cheek_touch",
                 "stock_monopod_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace

// Starts from a full copy of aw() and overwrites what differs. A field not set here keeps aw's
// value, so a change to aw() reaches this gun too.
BoltActionRifle cm200() {
    BoltActionRifle g = aw();
    g.gun_id = "cm200";
    // Replaces aw's list whole rather than adding to it. A part new to aw has to be named here as
    // well.
    g.createPartsList = {"bolt",      "barrel",        "muzzle",        "hammer",
                         "trigger",   "mounter",       "cover",         "unit",
                         "grip",      "receiverupper", "receiverlower", "receiverinner",
                         "cocker",    "cockhandle",    "magazinecatch", "boltstop",
                         "selector",  "handguard",     "magazine",      "frontsight",
                         "rearsight", "stock",         "indicator",     "bipod",
                         "accessory", "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"cover", 0.4},         {"unit", 0.4},
                        {"mounter", 0.4},       {"receiverupper", 0.4}, {"receiverupper_near", 0.6},
                        {"receiverlower", 0.6}, {"handguard", 0.3},     {"stock", 0.5},
                        {"magazine", 0.6}};
    // Must run after the assignment above, which would throw away rows added earlier.
    addLayerRows(g.transPartsList, {"barrel", "cover", "receiverupper", "receiverlower",
                                    "handguard", "grip", "stock", "muzzle"});

    BoltSpriteSpec& bolt = g.bolt;
    bolt.dx = 221;
    bolt.dy = -71;
    bolt.sheet = {240, 46, 20, 1, 20};
    bolt.travel.end_x = 135;
    // Drawing the bolt needs the butt and the cheek piece clear of it.
    bolt.travel.enabledCockingX_stock_butt = 94.5;
    // The cheek piece has no travel of its own on this gun, so sliding the butt has to satisfy
    // this limit as well as the butt's 94.5.
    bolt.travel.enabledCockingX_stock_cheek = 94;
    bolt.info = partInfo("ボルト", "Bolt", -90, 16, true);
    g.cocker.dx = 180;
    g.cocker.dy = 108;
    g.cocker.height = 110;
    g.cockhandle.dx = 91;
    g.cockhandle.dy = 0;
    g.cockhandle.sheet = {60, 200, 20, 10, 2};
    g.cockhandle.info = partInfo("ボルトハンドル", "Bolt handle", -20, -10, true);
    g.indicator.dx = 17;
    // Goes with createPartsList and cm200Restack(), neither of which names a bolt tail.
    g.bolttail.reset();

    g.hammer.info = partInfo("ハンマー", "Hammer", 0, 0, false);
    g.trigger.at = {283, -5, std::nullopt};
    g.trigger.marker = {275, -22};
    g.trigger.info = partInfo("トリガー", "Trigger", -60, 50, false, -10, 8);

    SelectorSpec& sel = g.selector.lever;
    sel.anchor = {0.5, 0.31};
    sel.at = {270, -35, std::nullopt};
    // Clears the settings copied from aw before the new ones are filled in; placed any lower, it
    // would wipe them.
    sel.selector = {};
    sel.selector.lock_degree = 20;
    sel.selector.move_speed = 0.9;
    sel.selector.denyBoltReady = false;
    sel.selector.isSafetyLockBolt = false;
    sel.selector.positions = {rotaryPosition(0, true, 0, std::nullopt, false),
                              rotaryPosition(20, false, 1, "single", false)};
    // Counts from 1: 2 picks the second position, the one at 20 degrees with "single", while 1
    // would start the gun on safe.
    sel.startNo = 2;
    sel.container = "gunMain";
    sel.isBody = true;
    sel.info = partInfo("セレクター", "Selector", 60, -60, false, 0, 15);
    g.selector.sliding = false;

    g.magazinecatch.at = {237, -2, std::nullopt};
    g.magazinecatch.anchor = engine::Point{0.46, 0.2};
    g.magazinecatch.mech = host::MagazineCatch{0, 13, 18};

    MagazineSpec& m = g.magazine;
    m.dx = 122;
    m.dy = -63;
    m.readyDy = -6;
    m.mediumDy = 2;
    m.mediumDegree = m.slowDegree = 5;
    host::MagazineColumn& c = m.column;
    // The loadmag details carry the same flag, set to false further down; the two have to agree.
    c.is_double_column = false;
    c.ammo_start_x = 54;
    c.ammo_start_y = 12;
    c.ammo_ready_degree = 0;
    // By these steps, with the first round at (54, 12), the fifth stands four steps on: x 54 - 0.4
    // = 53.6 and y 12 + 30 = 42.
    c.step_x = -0.1;
    c.step_y = 7.5;
    c.recoil_degree = 1.2;
    c.ammo_width = 102;
    c.ammo_height = 17;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 0, 140, true);
    g.loadmag.is_double_column = false;
    g.loadmag.screen_offset_x = -23;
    g.loadmag.ammo_height = 70;
    g.loadmag.step_double_per = 1.5;

    g.barrel.at = {68, -71, std::nullopt};
    g.barrel.points.insert_x = 60;
    // Equal to the barrel's own y and to bolt.dy, all -71, so the round goes in on the bolt's
    // line. Move the three together.
    g.barrel.points.insert_y = -71;
    g.barrel.points.firepoint_y = -55;
    g.barrel.info = partInfo("バレル", "Barrel", -420, -60, true);
    g.muzzle.info = partInfo("マズル", "Muzzle", 30, 20, true);

    g.body.erase("siderail");
    // at() edits an entry aw already has and throws if the name is gone, while the body[...]
    // assignments further down put in a whole new spec.
    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {204, -33, std::nullopt};
    upper.rails.reset();
    upper.info = partInfo("アッパーレシーバー", "Upper receiver", 10, 30, true);
    // Belongs with the receiverupper_near entries in transPartsList and cm200Restack(); change
    // them together.
    g.receiverNear = true;
    // The part names don't match what the user reads: receiverlower is the carrying handle, cover
    // the barrel ring and handguard the barrel cover. Lists and lookups go by the part name.
    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {2, -11, std::nullopt};
    lower.patterns = true;
    lower.info = partInfo("キャリングハンドル", "Carrying handle", -20, 20, true);
    PartSpec& ring = g.body.at("cover");
    ring.at = {-81, -65, std::nullopt};
    ring.rails.reset();
    ring.patterns = true;
    ring.info = partInfo("バレルリング", "Barrel ring", 0, -60, true);
    PartSpec& grip = g.body.at("grip");
    grip.at = {315, -19, std::nullopt};
    grip.itemOffsetX = grip.itemOffsetY = true;
    grip.patterns = true;
    grip.info = partInfo("グリップ", "Grip", 40, 40, true);
    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {184, -98, std::nullopt};
    mounter.finish = Finish::OptionOnly;
    // The upper receiver and the ring give up their rails in this function, and the mounter gets
    // this one.
    mounter.rails = host::Strings{"top,-112,112,-4"};
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", -50, -50, true);
    g.body.at("frontsight").at = {-610, -121, std::nullopt};
    g.body.at("rearsight").at = {-157, -120, std::nullopt};
    PartSpec unit = partAt("unit", 280, -35);
    unit.info = partInfo("トリガーアッセンブリー", "Trigger ASSY", 0, 0, false);
    g.body["unit"] = unit;
    PartSpec cover = partAt("handguard", 74, -64);
    // An anchor x of 1 hangs the cover by its right end, so x 74 places that end and the image
    // reaches left from it.
    cover.anchor = engine::Point{1, 0.5};
    cover.finish = Finish::ShadowThenOption;
    cover.info = partInfo("バレルカバ－", "Barrel cover", -220, 30, true);
    cover.patterns = true;
    // Stores a copy, so the fields of the local spec must be set before this line; later edits to
    // it would not reach the gun.
    g.body["handguard"] = cover;

    // The visible stock is the butt, sliding back 150; the body and the second monopod are
    // placeholders, the cheek piece is fixed to the butt and the monopod turns without travel.
    host::StockParams& s = g.stock;
    s.type = "tactical4monopod";
    s.x = 74;
    s.y = -34;
    s.stock_sprite_width = s.stock_sprite_height = 1;
    s.stock_shadow_sprite_width = s.stock_shadow_sprite_height = 1;
    s.butt_sprite_width = 378;
    s.butt_sprite_height = 132;
    s.butt_touch_width = 84;
    s.butt_touch_height = 130;
    s.butt_touch_offsetX = 334;
    s.butt_distanceX = 150;
    s.butt_step = 100;
    s.butt_shadow_sprite_width = 211;
    s.butt_shadow_sprite_height = 91;
    // The cheek, monopod and monopod2 must already be present in aw's stock, because they are
    // dereferenced here without a check.
    host::StockPiece& cheek = *s.cheek;
    cheek.sprite_width = 137;
    cheek.sprite_height = 78;
    cheek.offsetX = 203;
    cheek.offsetY = -25;
    // With no touch size, travel or step, the cheek piece can't be moved by itself.
    cheek.touch_width = cheek.touch_height = cheek.touch_offsetX = cheek.touch_offsetY = 0;
    cheek.distanceY = cheek.step = 0;
    // With no body drawn, the cheek piece stands on the butt and slides out with it.
    cheek.rides_butt = true;
    host::StockPiece& monopod = *s.monopod;
    monopod.sprite_width = 27;
    monopod.sprite_height = 109;
    monopod.offsetX = 319;
    monopod.offsetY = 50;
    // The butt is drawn over the monopod's top: the hand takes it below the butt.
    monopod.touch_width = 30;
    monopod.touch_height = 70;
    monopod.touch_offsetX = 0;
    monopod.touch_offsetY = 47;
    monopod.distanceY = monopod.step = 0;
    monopod.anchorX = 0.5;
    // 0.27 of the 109-high sprite puts the turning point about 29 below its top.
    monopod.anchorY = 0.27;
    // Shares the first monopod's offset and anchor, so the two turn about the same point; change
    // them as a pair.
    host::StockPiece& monopod2 = *s.monopod2;
    monopod2.sprite_width = monopod2.sprite_height = 1;
    monopod2.offsetX = 319;
    monopod2.offsetY = 50;
    monopod2.touch_width = monopod2.touch_height = 0;
    monopod2.touch_offsetX = monopod2.touch_offsetY = 0;
    monopod2.distanceY = monopod2.step = 0;
    monopod2.anchorX = 0.5;
    monopod2.anchorY = 0.27;
    g.stockInfo = partInfo("ストック", "Stock", 430, -50, true);

    BuiltInBipodSpec& bipod = g.bipod;
    bipod.dx = -229;
    bipod.dy = -62;
    bipod.footDx = -5;
    bipod.footDy = 0;
    // One anchor serves the near and the far foot, so both turn about the same point of their
    // images.
    bipod.footAnchor = bipod.farFootAnchor = {0.1, 0.44};
    bipod.footType = "rotation_left";
    // Read together with footType: the legs turn between 0 and 92 in the direction named there.
    bipod.fold = {0, 92};
    bipod.extension = {-0.15, -0.6};
    bipod.foot2AnchorY = 0.28;
    bipod.farFoot2AnchorX = -0.15;
    bipod.farFoot2AnchorY = 0.28;
    bipod.spring = {1, -63, 1.05, 1.04, 0.69};
    bipod.springAnchor = {0.96, 0.5};
    bipod.springAtBody = true;
    bipod.info = partInfo("バイポッド", "Bipod", -30, 50, true);

    // Accessories go on the mounter's rail over the receiver.
    g.accessory.mountCategory = "receiverupper";
    // Replaces aw's order whole, so a part added to aw needs its place in cm200Restack() too.
    g.restack = cm200Restack();
    // aw's rules came along with the copy and would otherwise still apply to the positions set
    // here.
    g.offsetRules.clear();

    // Adds to the effects copied from aw, which otherwise stay as they are.
    addSmokeExtra(g.effects, 270, 0.6);
    g.cartridges.ammoRotate = {100, 18, 20, 200};
    g.cartridges.caseStartScale = 1.2;
    g.cartridges.caseEndScale = 1.5;
    return g;
}

GUNSIM_REGISTER_GUN("cm200", "bolt_action", [] { return boltActionLayout(cm200()); });

}  // namespace layouts
