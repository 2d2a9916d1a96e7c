// ar10por, the family's template: its lists, action, barrel, lockwork, magazine and catch, body,
// bipod, stock and order. The charging handle swings out through five frames as it is drawn;
// the bipod of its own unfolds under the fore end.
#include "layouts/families/scaled_mount/scaled_mount.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_effects.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/sound_list.hpp"
#include "layouts/runtime/stock_branch.hpp"
#include "layouts/runtime/swing_handle.hpp"

namespace layouts {

namespace {

void ar10porLists(ScaledMountRifle& g) {
    g.createPartsList = {
        "bolt",          "barrel",     "handguard",     "muzzle",    "hammer",     "trigger",
        "mounter",       "bottomrail", "receiverupper", "cocker",    "cockhandle", "receiverlower",
        "magazinecatch", "boltstop",   "selector",      "grip",      "swivel",     "magazine",
        "frontsight",    "stock",      "bipod",         "accessory", "firepoint",  "fireflash"};
    // The bipod's sounds are loaded by every member, with a bipod or not.
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},  {"handguard", 0.3},     {"stock", 0.5},
                        {"mounter", 0.4}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"swivel", 0.6},  {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "stock", "muzzle"});

    // Heavy cases, thrown at their own size and shrinking to 0.7; the grenade round waits at
    // 0.86 of its size.
    casesBehindTheGun(g.effects, g.cartridges, 1, 0.7);
    g.cartridges.glScale = 0.86;

    // A round loaded into the magazine comes down the middle of the screen from 65 above it and
    // slides in 33 above it; the follower stands 3 behind it, 22 below (4 below the first).
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 15;
    l.screen_offset_y = -20;
    l.slide_insert_y = l.end_insert_y = -33;
    l.follower_offset_x = l.follower_offset_first_x = -3;
    l.follower_offset_y = 22;
    l.follower_offset_first_y = 4;
}

// The bolt cocks the hammer over its first 60, throws the case at 90, feeds at 94 and is held
// open at 100 of its 135. The cocker stands straight above it, its group hung by its top edge
// 55 percent along; the handle stands two of its widths right of the bolt's place, 41 above it.
void ar10porAction(ScaledMountRifle& g) {
    g.bolt.at = {160, -65, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.cock_end_x = 60;
    t.sound_x = 80;
    t.stop_x = 100;
    t.extract_x = 90;
    t.insert_x = 94;
    t.end_x = 135;
    g.cocker = {0, -20, 0, -20, {0.55, 0}, {false, false}, std::nullopt, "cocker"};
    g.cockhandle = swingHandle(
        0, -41, 70, 70, partInfo("チャージングハンドル", "Charging handle", 0, 0, false, -100, 0));
    g.cockhandle.anchor = engine::Point{2, 0.5};
    g.boltstop = pushBoltStop(146, -28, frameSheet(70, 70, 2, true, 500),
                              partInfo("ボルトストップ", "Bolt stop", -10, 0, false));

    // The barrel hangs by its rear end on its line, its marker fixed 20 ahead of the centre;
    // it takes only its length from the fitted barrel.
    BarrelSpec& b = g.barrel;
    b.at = {50, -54, std::nullopt};
    b.points.insert_x = -5;
    b.points.insert_y = -54;
    b.points.firepoint_x = -520;
    b.points.firepoint_y = -54;
    b.points.firepoint_trim_x = -110;
    b.points.firepoint_trim_suppress_y = -5;
    b.markerDx = 20;
    b.optionUpdate = false;
    b.info = partInfo("バレル", "Barrel", -490, 0, false);
    // The muzzle sits 7 above the barrel's line and follows both of its device's offsets; its
    // label stays put.
    g.muzzle.dy = -61;
    g.muzzle.readOffsetY = true;
    g.muzzle.infoLessItemOffsetX = false;
    g.muzzle.info = partInfo("マズル", "Muzzle", -90, 25, true);
}

// The hammer behind the magazine; the trigger group turning about a marker 14 behind and 32
// above the trigger; the lever through safe (-180), single (-90) and full (0) about a point just
// behind its middle. On safe it asks the hammer for the single position's angle.
void ar10porFireControl(ScaledMountRifle& g) {
    g.hammer.at.dy = -53;
    TriggerSpec& t = g.trigger;
    t.at = {182, 32, std::nullopt};
    t.marker = {182 + 14, 32 - 32};
    t.info = partInfo("トリガー", "Trigger", -10, 70, false);
    SelectorSpec& s = g.selector;
    s.anchor = {0.52, 0.5};
    s.at = {229, -8, std::nullopt};
    s.selector.positions = safeSingleFullSplitMiddle(-180, -90, 0);
    host::SelectorPosition& safe = s.selector.positions.front();
    safe.need_cock_degree = -90;
    safe.is_need_cock_degree_reverse = false;
    s.selector.is_burst_continue = true;
}

// A straight column: round 1 39 behind and 13 below the magazine's corner, each next 4.8 lower
// times the stagger; neither bend moves a round. The catch is drawn and pressed in.
void ar10porMagazine(ScaledMountRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 49;
    m.dy = -43;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 39;
    c.ammo_start_y = 13;
    c.ammo_ready_degree = 0;
    c.step_y = 4.8;
    c.curve_point1 = 20;
    c.curve_point2 = 30;
    c.add_x1 = c.add_y1 = c.add_degree1 = 0;
    c.add_x2 = c.add_y2 = c.add_degree2 = 0;
    c.ammo_width = 66;
    c.ammo_height = 10;

    PartSpec& k = g.magazinecatch;
    k.noImage = false;
    k.at = {80, 58, std::nullopt};
    k.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 10, 30);
}

void ar10porBody(ScaledMountRifle& g) {
    // The hand guard, front sight and grip take the hand and follow their items; their labels
    // stay where the gun puts them.
    PartSpec handguard =
        movedByItem(framePart("handguard", 24, -51, Finish::OptionThenShadow,
                              partInfo("ハンドガード", "Handguard", -140, 0, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    handguard.touch = "handguard";
    PartSpec frontsight =
        movedByItem(framePart("frontsight", -402, -86, Finish::ShadowOnly,
                              partInfo("フロントサイト", "Front sight", 50, -100, true)));
    frontsight.anchor = engine::Point{0, 0.5};
    frontsight.touch = "frontsight";
    PartSpec grip = movedByItem(framePart("grip", 203, 10, Finish::ShadowOnly,
                                          partInfo("グリップ", "Grip", 80, 110, true), true));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    // The mounter and the bottom rail follow their items; the rail is filed by its place alone.
    PartSpec mounter = movedByItem(
        framePart("mounter", 120, -156, Finish::OptionThenShadow,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 50, -40, true)));
    PartSpec bottomrail =
        movedByItem(framePart("bottomrail", -337, -50, Finish::OptionThenShadow,
                              partInfo("ボトムレイル", "Bottom rail", 20, 10, true)));
    bottomrail.filesIdentity = false;

    const std::pair<const char*, PartSpec> parts[] = {
        {"receiverupper",
         framePart("receiverupper", 165, -84, Finish::ShadowOnly,
                   partInfo("アッパーレシーバー", "Upper receiver", -100, 0, true), true)},
        {"receiverlower",
         framePart("receiverlower", 165, -11, Finish::ShadowOnly,
                   partInfo("ロワーレシーバー", "Lower receiver", 0, 20, true), true)},
        {"handguard", handguard},
        {"frontsight", frontsight},
        {"mounter", mounter},
        {"bottomrail", bottomrail},
        {"grip", grip},
        {"swivel", framePart("swivel", -337, -50, Finish::Neither,
                             partInfo("スイベル", "Swivel", 0, 0, false))},
    };
    for (const auto& [category, spec] : parts) g.body[category] = spec;
}

// The bipod hangs under the fore end by its body; its legs turn left from 2 to 80 about their
// pivot 5 behind and 12 below it, the lower sections stay where they are drawn, and the spring
// behind the magazine does not move.
void ar10porBipod(ScaledMountRifle& g) {
    BuiltInBipodSpec b;
    b.dx = -414;
    b.dy = -44;
    b.footDx = -5;
    b.footDy = 12;
    b.footAnchor = b.farFootAnchor = {0.028, 0.51};
    b.foot2AnchorY = 0.51;
    b.farFoot2AnchorX = 0.028;
    b.farFoot2AnchorY = 0.51;
    b.footType = "rotation_left";
    b.fold = host::LegFold{2, 80};
    b.extension = host::LegExtension{0.028, 0.028};
    b.spring = host::BipodSpring{0, 0, 1, 1, 1};
    b.springAnchor = {0, 0};
    b.springFromBody = engine::Point{14 - b.dx, -3 - b.dy};
    b.info = partInfo("バイポッド", "Bipod", 0, 10, true);
    g.bipod = b;
}

// A fixed stock of one frame, no butt, cheek or lever; the accessories go on the upper
// receiver.
void ar10porStock(ScaledMountRifle& g) {
    g.stock = oneFrameStock("fixed", 300, 4, {321, 163}, {187, 107});
    g.stockInfo = partInfo("バットストック", "Butt stock", 180, -10, true);

    g.accessory.mountCategory = "receiverupper";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace

RestackEntry mounterOverUpperReceiver() {
    return ifOwnId("mounter", "mounter02", {raise("mounter")});
}

RestackOrder ar10porRestack() {
    RestackOrder o;
    raiseAll(o,
             {"barrelShadowGroup", "cockShadowGroup", "handguard_shadow", "frontsight_shadow",
              "triggerShadowGroup", "mounter_shadow", "bottomrail_shadow", "receiverupper_shadow",
              "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "grip_shadow",
              "bipod_shadow", "stock_shadow", "stock_butt_shadow"});
    slotShadowsAndRounds(o);
    // The far legs behind the magazine and the bolt.
    raiseAll(o, {"bipod_foot_far2", "bipod_foot_far", "magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "cocker", "cockerGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup", "mounter", "cockhandle"});
    // The upper receiver covers the handle.
    o.push_back(withLayers("receiverupper"));
    o.push_back(mounterOverUpperReceiver());
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"magazinecatch", "boltstop"});
    o.push_back(withLayers("grip"));
    o.push_back(raise("selector"));
    for (const char* name : {"stock", "stock_butt", "stock_cheek"}) o.push_back(withLayers(name));
    o.push_back(raise("stock_lever"));
    o.push_back(withLayers("handguard"));
    // The bipod over the fore end's parts and under the slots.
    raiseAll(o, {"frontsight", "swivel", "bottomrail", "bipod", "bipod_foot2", "bipod_foot",
                 "bipod_spring"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"stock_touch", "stock_butt_touch", "stock_cheek_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

ScaledMountRifle ar10por() {
    ScaledMountRifle g;
    static_cast<SecondTuningRifle&>(g) = secondTuningFrame();
    g.gun_id = "ar10por";
    ar10porLists(g);
    ar10porAction(g);
    ar10porFireControl(g);
    ar10porMagazine(g);
    ar10porBody(g);
    ar10porBipod(g);
    ar10porStock(g);
    g.restack = ar10porRestack();
    return g;
}

}  // namespace layouts
