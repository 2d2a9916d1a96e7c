// aachb, the family's first template: its lists, action, barrel (its suppressor), lockwork,
// magazine and catch, body, stock and order. The front sight stands over the hand guard only
// while the fitted sight has an item record.
#include "layouts/families/second_tuning/second_tuning.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_effects.hpp"
#include "layouts/runtime/sound_list.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

namespace {

void aachbLists(SecondTuningRifle& g) {
    g.createPartsList = {
        "bolt",          "barrel", "handguard",  "muzzle",        "hammer",        "trigger",
        "receiverupper", "cocker", "cockhandle", "receiverlower", "magazinecatch", "boltstop",
        "selector",      "grip",   "deltaring",  "gastube",       "magazine",      "frontsight",
        "extention",     "stock",  "accessory",  "firepoint",     "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},    {"handguard", 0.3},     {"stock", 0.5},
                        {"extention", 0.5}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"barrel", "receiverupper", "receiverlower", "handguard", "grip", "stock"});

    // Heavy cases, thrown at their own size and shrinking to 0.7.
    casesBehindTheGun(g.effects, g.cartridges, 1, 0.7);

    // A round loaded into the magazine comes down the middle of the screen from 65 above it.
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = -48;
    l.screen_offset_y = -13;
    l.slide_insert_y = l.end_insert_y = -33;
    l.follower_offset_x = l.follower_offset_first_x = 1;
    l.follower_offset_y = l.follower_offset_first_y = 14;
}

void aachbAction(SecondTuningRifle& g) {
    g.bolt.at = {165, -69, std::nullopt};
    std::get<host::BoltTravel>(g.bolt.mech).physics_force_x = -100;
    std::get<host::BoltTravel>(g.bolt.mech).physics_force_y = -120;
    // The cocker stands 53 behind and 26 above the bolt, its group 53 further back.
    g.cocker = {53, -26, 53, -26, {1, 1}, {false, false}, std::nullopt, "cocker"};
    g.cockhandle = fixedChargingHandle(86, -30, false);
    g.cockhandle.info->hint_offset_x = 10;
    g.boltstop = pushBoltStop(123, -47, frameSheet(80, 80, 2, true, 500),
                              partInfo("ボルトストップ", "Bolt stop", -10, 0, false));

    // The part of category "barrel" is the suppressor, offered for customising; its marker lies
    // 10 ahead of its rear end. The chamber and fire points lie on its line.
    BarrelSpec& b = g.barrel;
    b.at = {30, -69, std::nullopt};
    b.points.insert_x = 2;
    b.points.insert_y = -69;
    b.points.firepoint_x = -520;
    b.points.firepoint_y = -69;
    b.markerDx = 20;
    b.info = partInfo("サプレッサー", "Suppressor", -350, 0, true);
    g.muzzle.dy = -69;
    g.muzzle.patterns = false;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 0, false);
}

void aachbFireControl(SecondTuningRifle& g) {
    TriggerSpec& t = g.trigger;
    t.at = {156, 20, std::nullopt};
    t.marker = {187, -5};
    t.info = partInfo("トリガー", "Trigger", -10, 70, true);
    g.selector.at = {213, -23, std::nullopt};
    g.selector.selector.is_burst_continue = false;
}

void aachbMagazine(SecondTuningRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -6;
    m.dy = -60;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 70;
    c.ammo_start_y = 15;
    c.step_y = 5;
    c.curve_point1 = 14;
    c.add_x1 = -0.73;
    c.add_degree1 = 1.2;
    c.curve_point2 = 26;
    c.add_x2 = -1.4;
    c.add_degree2 = 0.5;
    c.ammo_width = 85;
    c.ammo_height = 17;

    // Nothing to see: a press on the 78 x 176 area ahead of the grip drops the magazine.
    PartSpec& k = g.magazinecatch;
    k.at = {61, 75, std::nullopt};
    k.noImageWidth = 78;
    k.noImageHeight = 176;
    k.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 10, 30);
}

void aachbBody(SecondTuningRifle& g) {
    PartSpec upper =
        framePart("receiverupper", 137, -73, Finish::ShadowOnly,
                  partInfo("アッパーレシーバー", "Upper receiver", -60, -50, true), true);
    upper.rails = host::Strings{"top,-130,80,-33"};
    PartSpec handguard =
        movedByItem(framePart("handguard", 17, -70, Finish::OptionThenShadow,
                              partInfo("ハンドガード", "Handguard", -165, 0, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    handguard.rails = host::Strings{"top,-222,-13,-36"};
    handguard.touch = "handguard";
    PartSpec extention = framePart("extention", 284, -72, Finish::ShadowOnly,
                                   partInfo("エクステンション", "Extention", 50, 20, false));
    extention.anchor = engine::Point{0, 0.5};
    extention.touch = "extention";
    PartSpec grip = movedByItem(framePart("grip", 198, -3, Finish::ShadowOnly,
                                          partInfo("グリップ", "Grip", 80, 60, true), true));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    // The front sight takes the hand but has no motion of its own.
    PartSpec frontsight =
        movedByItem(framePart("frontsight", -273, -65, Finish::ShadowOnly,
                              partInfo("フロントサイト", "Front sight", 50, -100, false)));
    frontsight.anchor = engine::Point{0, 0.5};
    frontsight.touch = "frontsight";

    const std::pair<const char*, PartSpec> parts[] = {
        {"receiverupper", upper},
        {"receiverlower",
         framePart("receiverlower", 145, -20, Finish::ShadowOnly,
                   partInfo("ロワーレシーバー", "Lower receiver", -80, 0, true), true)},
        {"handguard", handguard},
        {"extention", extention},
        {"deltaring", framePart("deltaring", -32, -69, Finish::ShadowOnly,
                                partInfo("デルタリング", "Delta ring", 0, 0, false))},
        {"gastube", framePart("gastube", -32, -76, Finish::Neither,
                              partInfo("ガスチューブ", "Gastube", 0, 0, false))},
        {"grip", grip},
        {"frontsight", frontsight},
    };
    for (const auto& [category, spec] : parts) g.body[category] = spec;
}

// A telescopic stock: a still body and a one-frame butt, one above another, that slides 150 back
// in steps of 2; no lever. The accessories go on the upper receiver's rail and the hand guard's.
void aachbStock(SecondTuningRifle& g) {
    g.stock = oneFrameStock("telescopic", 280, -55, {130, 70}, {91, 61});
    host::StockParams& s = g.stock;
    s.butt_sprite_num = 1;
    s.butt_sprite_width = 290;
    s.butt_sprite_height = 149;
    s.butt_sprite_layout = "vertical";
    s.butt_sprite_cols = s.butt_sprite_rows = 1;
    s.butt_offsetX = -127;
    s.butt_offsetY = 38;
    s.butt_touch_width = 50;
    s.butt_touch_height = 170;
    s.butt_touch_offsetX = 264;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 150;
    s.butt_step = 2;
    s.butt_shadow_sprite_width = 171;
    s.butt_shadow_sprite_height = 100;
    g.stockInfo = partInfo("バットストック", "Butt stock", 100, -10, true);

    g.accessory.mountCategory = "receiverupper";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace

RestackOrder aachbRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "cockShadowGroup", "handguard_shadow", "frontsight_shadow",
                 "extention_shadow", "receiverupper_shadow", "cockhandle_shadow",
                 "receiverlower_shadow", "magazine_shadow", "grip_shadow", "deltaring_shadow",
                 "stock_shadow", "stock_butt_shadow"});
    slotShadowsAndRounds(o);
    raiseAll(o, {"magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    raiseAll(o,
             {"barrel_center", "muzzle", "barrelGroup", "deltaring", "gastube", "cocker",
              "cockerGroup", "hammer", "trigger", "trigger_center", "triggerGroup", "extention"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"magazinecatch", "boltstop"});
    o.push_back(withLayers("grip"));
    o.push_back(raise("selector"));
    o.push_back(withLayers("stock_butt"));
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_cheek"));
    o.push_back(raise("stock_lever"));
    o.push_back(withLayers("handguard"));
    o.push_back(raise("frontsight"));
    // A front sight without an item record (the default one) lies under the hand guard.
    o.push_back(ifNoRecord("frontsight", {withLayers("handguard")}));
    slotsAndTouchAreas(o, slots());
    return o;
}

SecondTuningRifle aachb() {
    SecondTuningRifle g = secondTuningFrame();
    g.gun_id = "aachb";
    aachbLists(g);
    aachbAction(g);
    aachbFireControl(g);
    aachbMagazine(g);
    aachbBody(g);
    aachbStock(g);
    g.restack = aachbRestack();
    return g;
}

}  // namespace layouts
