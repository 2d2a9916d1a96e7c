// gau5aasdw, the family's second template: its lists, action, barrel, lockwork, magazine and
// catch, body with the folding grip, stock and order. Most of its parts stand 60 further forward
// than ddmk18's; the hammer, the chamber point and the fire point do not move with them. The
// slot holding the grenade launcher "accessory73" lies under the hand guard.
#include "layouts/families/second_tuning/second_tuning.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_effects.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

namespace {

void gau5aasdwLists(SecondTuningRifle& g) {
    g.createPartsList = {"bolt",       "barrel",     "handguard",     "muzzle",
                         "hammer",     "trigger",    "triggerguard",  "mounter",
                         "gastube",    "siderail",   "bottomrail",    "receiverupper",
                         "cocker",     "cockhandle", "receiverlower", "magazinecatch",
                         "boltstop",   "selector",   "grip",          "magazine",
                         "frontsight", "extention",  "stock",         "accessory",
                         "firepoint",  "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"stock", 0.5},
                        {"grip", 0.4},          {"grip_sub", 0.4},      {"mounter", 0.4},
                        {"siderail", 0.4},      {"bottomrail", 0.4},    {"extention", 0.5},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"barrel", "receiverupper", "receiverlower", "handguard", "grip", "grip_sub",
                  "extention", "mounter", "frontsight", "triggerguard", "stock", "muzzle"});

    // Light cases, thrown at 0.8 of their size and shrinking to 0.4.
    casesBehindTheGun(g.effects, g.cartridges, 0.8, 0.4);

    // A round loaded into the magazine comes down the middle of the screen from 65 above it and
    // slides in 26 above it; the follower first stands 20 below the round.
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = -42;
    l.screen_offset_y = 0;
    l.slide_insert_y = l.end_insert_y = -26;
    l.follower_offset_x = l.follower_offset_first_x = 1;
    l.follower_offset_y = 14;
    l.follower_offset_first_y = 20;
}

void gau5aasdwAction(SecondTuningRifle& g) {
    g.bolt.at = {105, -69, std::nullopt};
    // The cocker stands 42 behind and 18 above the bolt, its group 42 further back.
    g.cocker = {42, -18, 42, -18, {1, 1}, {false, false}, std::nullopt, "cocker"};
    g.cockhandle = fixedChargingHandle(97, -25, false);
    g.cockhandle.info->hint_offset_x = 10;
    g.boltstop = pushBoltStop(72, -39, frameSheet(30, 50, 2, true, 500),
                              partInfo("ボルトストップ", "Boltstop", -10, 0, false));

    // The barrel hangs by its rear end on its marker; the chamber point and the fire point are
    // the family's stated places, not shifted with the barrel.
    BarrelSpec& b = g.barrel;
    b.at = {-24, -61, std::nullopt};
    b.points.insert_x = 2;
    b.points.insert_y = -61;
    b.points.firepoint_x = -520;
    b.points.firepoint_y = -61;
    b.points.firepoint_trim_suppress_y = -5;
    b.markerDx = -24;
    b.info = partInfo("バレル", "Barrel", 0, 0, false);
    // The muzzle's label stays put whichever device its fitted item moves.
    g.muzzle.dy = -61;
    g.muzzle.infoLessItemOffsetX = true;
}

void gau5aasdwFireControl(SecondTuningRifle& g) {
    TriggerSpec& t = g.trigger;
    t.at = {102, 32, std::nullopt};
    t.marker = {127, -5};
    t.info = partInfo("トリガー", "Trigger", 40, -10, false);
    g.selector.at = {163, -13, std::nullopt};
    g.selector.selector.is_burst_continue = true;
}

void gau5aasdwMagazine(SecondTuningRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -73;
    m.dy = -50;
    host::MagazineColumn& c = m.column;
    // Round 1 at (23, -46) from the screen centre.
    c.ammo_start_x = 23 + 73;
    c.ammo_start_y = -46 + 50;
    c.step_y = 5;
    c.curve_point1 = 14;
    c.add_x1 = -0.75;
    c.add_degree1 = 1.2;
    c.curve_point2 = 26;
    c.add_x2 = -1.7;
    c.add_degree2 = 0.5;
    c.ammo_width = 80;
    c.ammo_height = 12;

    // A drawn catch pressed in.
    PartSpec& k = g.magazinecatch;
    k.noImage = false;
    k.at = {30, -4, std::nullopt};
    k.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 20, 0);
}

void gau5aasdwBody(SecondTuningRifle& g) {
    PartSpec upper =
        framePart("receiverupper", 79, -63, Finish::ShadowOnly,
                  partInfo("アッパーレシーバー", "Upper receiver", 70, -40, true), true);
    upper.rails = host::Strings{"top,-125,80,-35"};
    PartSpec handguard =
        movedKeepingLabel(framePart("handguard", -34, -63, Finish::OptionThenShadow,
                                    partInfo("ハンドガード", "Handguard", -140, 0, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    // The rail beneath the hand guard's lower edge takes what hangs under it (the grenade
    // launcher, a bipod, a foregrip).
    handguard.rails = host::Strings{"top,-430,-340,-36", "top,-130,-60,-36", "bottom,-400,-120,33"};
    PartSpec extention =
        framePart("extention", 210, -55, Finish::ShadowOnly,
                  partInfo("エクステンションパイプ", "Extention pipe", 50, 20, true), true);
    extention.anchor = engine::Point{0, 0.5};
    // The grip is still; the hand folds the grip beneath it from 0 down to -68 about its
    // upper front.
    PartSpec grip = framePart("grip", 145, -25, Finish::ShadowOnly,
                              partInfo("グリップ", "Grip", 80, 110, true), true);
    grip.anchor = engine::Point{0, 0};
    SubImage folding;
    folding.name = "grip_sub";
    folding.anchor = engine::Point{0.3703, 0.1521};
    folding.dx = 49;
    folding.dy = 64;
    folding.id = "fab_folding_grip";
    folding.touch = "grip";
    folding.mech = host::FoldAngles{0, -68, 0, std::nullopt};
    grip.sub = folding;
    PartSpec frontsight = movedKeepingLabel(
        framePart("frontsight", -334, -60, Finish::ShadowOnly,
                  partInfo("フロントサイト", "Front sight", 0, -30, false), true));
    frontsight.anchor = engine::Point{0, 0.5};
    // The under rail casts no shadow here.
    PartSpec bottomrail =
        movedKeepingLabel(framePart("bottomrail", -409, -34, Finish::OptionOnly,
                                    partInfo("アンダーレイル", "Under rail", 20, 40, true)));

    const std::pair<const char*, PartSpec> parts[] = {
        {"receiverupper", upper},
        {"receiverlower",
         framePart("receiverlower", 105, -15, Finish::ShadowOnly,
                   partInfo("ロワーレシーバー", "Lower receiver", -80, -10, true), true)},
        {"handguard", handguard},
        {"mounter",
         framePart("mounter", 110, -145, Finish::ShadowThenOption,
                   partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false), true)},
        {"siderail", framePart("siderail", -368, -62, Finish::OptionOnly,
                               partInfo("サイドレイル", "Side rail", 40, -20, true))},
        {"bottomrail", bottomrail},
        {"gastube", framePart("gastube", -145, -80, Finish::Neither,
                              partInfo("ガスチューブ", "Gastube", 0, 0, false))},
        {"triggerguard",
         framePart("triggerguard", 104, 47, Finish::ShadowOnly,
                   partInfo("トリガーガード", "Trigger guard", 20, 15, true), true)},
        {"grip", grip},
        {"frontsight", frontsight},
        {"extention", extention},
    };
    for (const auto& [category, spec] : parts) g.body[category] = spec;
}

// A telescopic stock with no body to draw: a butt of five frames, one above another, that slides
// 115 back in steps of 5; no lever. The accessories go on the upper receiver's rail and the hand
// guard's two.
void gau5aasdwStock(SecondTuningRifle& g) {
    host::StockParams& s = g.stock;
    s = host::StockParams{};
    s.type = "telescopic";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 251;
    s.y = 4;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = s.stock_sprite_height = 1;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.butt_sprite_num = 5;
    s.butt_sprite_width = 227;
    s.butt_sprite_height = 178;
    s.butt_sprite_layout = "vertical";
    s.butt_sprite_cols = 1;
    s.butt_sprite_rows = 5;
    s.butt_offsetX = 0;
    s.butt_offsetY = -1;
    s.butt_touch_width = 220;
    s.butt_touch_height = 160;
    s.butt_touch_offsetX = 130;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 115;
    s.butt_step = 5;
    s.butt_shadow_sprite_width = 138;
    s.butt_shadow_sprite_height = 113;
    s.lever_sprite_layout = "horizontal";
    g.stockInfo = partInfo("バットストック", "Butt stock", 160, -40, true);

    g.accessory.mountCategory = "receiverupper";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace

RestackOrder gau5aasdwRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "cockShadowGroup", "handguard_shadow", "frontsight_shadow",
                 "extention_shadow", "triggerShadowGroup", "triggerguard_shadow", "mounter_shadow",
                 "receiverupper_shadow", "cockhandle_shadow", "receiverlower_shadow",
                 "magazine_shadow", "grip_shadow", "stock_shadow", "stock_butt_shadow"});
    slotShadowsAndRounds(o);
    raiseAll(o, {"magazineGroup", "bolt", "gastube"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "cocker", "cockerGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup"});
    for (const char* name :
         {"extention", "mounter", "receiverupper", "triggerguard", "receiverlower"})
        o.push_back(withLayers(name));
    raiseAll(o, {"magazinecatch", "boltstop"});
    o.push_back(withLayers("grip"));
    o.push_back(withLayers("grip_sub"));
    o.push_back(raise("selector"));
    o.push_back(withLayers("stock_butt"));
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_cheek"));
    o.push_back(raise("stock_lever"));
    o.push_back(withLayers("frontsight"));
    o.push_back(raise("bottomrail"));
    o.push_back(withLayers("handguard"));
    o.push_back(raise("siderail"));
    // The slot holding the grenade launcher lies under the hand guard, every other over it.
    slotsAndTouchAreas(o, launcherSlotUnderHandguard());
    return o;
}

SecondTuningRifle gau5aasdw() {
    SecondTuningRifle g = secondTuningFrame();
    g.gun_id = "gau5aasdw";
    gau5aasdwLists(g);
    gau5aasdwAction(g);
    gau5aasdwFireControl(g);
    gau5aasdwMagazine(g);
    gau5aasdwBody(g);
    gau5aasdwStock(g);
    g.restack = gau5aasdwRestack();
    return g;
}

}  // namespace layouts
