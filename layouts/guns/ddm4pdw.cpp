// ddm4pdw: aachb's data with its action, lockwork, magazine and catch 100 further forward (each
// such x below is written as its offset "- 100"); the barrel's marker on its rear end; a drawn
// catch; a muzzle label that stays put whichever device is fitted; a body of its own (gas
// block, side and under rails, mounter and hand stop; no extension, delta ring or front sight),
// none of it taking the hand; a tactical stock; and the grenade launcher's slot under the hand
// guard.
//
// The chamber point and the hammer's pivot carry the shift as well: CX + 2 - 100 and
// CX + 156 - 100. Left at aachb's places they would stand 66 behind the barrel's rear end and
// 69 behind the trigger's pivot, behind the waiting round and the trigger that work them.
#include "layouts/families/second_tuning/second_tuning.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

constexpr double shift = -100;

void ddm4pdwLists(SecondTuningRifle& g) {
    g.createPartsList = {
        "bolt",          "barrel",   "handguard",  "muzzle",        "hammer",
        "trigger",       "mounter",  "gastube",    "receiverupper", "cocker",
        "cockhandle",    "siderail", "bottomrail", "foregrip",      "receiverlower",
        "magazinecatch", "boltstop", "selector",   "grip",          "magazine",
        "guide",         "stock",    "accessory",  "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},  {"handguard", 0.3},     {"foregrip", 0.3},
                        {"stock", 0.5},   {"siderail", 0.4},      {"bottomrail", 0.4},
                        {"mounter", 0.4}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"foregrip", "barrel", "receiverupper", "receiverlower",
                                    "handguard", "grip", "mounter", "stock", "muzzle"});
    g.cartridges.caseStartScale = 0.8;
    g.cartridges.caseEndScale = 0.4;

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = -28;
    l.screen_offset_y = 0;
    l.slide_insert_y = l.end_insert_y = -23;
    l.follower_offset_first_y = 35;
}

void ddm4pdwAction(SecondTuningRifle& g) {
    g.bolt.at.dx = 165 + shift;
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.physics_force_x = -140;
    t.physics_force_y = -100;
    g.cocker = {42, -18, 42, -18, {1, 1}, {false, false}, std::nullopt, "cocker"};
    g.cockhandle.at = {97, -25, "bolt"};
    g.boltstop.at = {135 + shift, -39, std::nullopt};
    g.boltstop.sprite->width = 30;
    g.boltstop.sprite->height = 50;

    BarrelSpec& b = g.barrel;
    b.at = {36 + shift, -61, std::nullopt};
    b.points.insert_x = 2 + shift;
    b.points.insert_y = -61;
    // The fire point stays where aachb's is; the trim carries the difference.
    b.points.firepoint_y = -61;
    b.points.firepoint_trim_x = -130;
    b.points.firepoint_trim_suppress_y = -5;
    b.markerDx = 36 + shift;
    b.info = partInfo("バレル", "Barrel", 0, 0, false);
    g.muzzle.dy = -61;
    g.muzzle.patterns = true;
    g.muzzle.infoLessItemOffsetX = true;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 0, true);
}

void ddm4pdwFireControl(SecondTuningRifle& g) {
    g.hammer.at.dx = 156 + shift;
    g.trigger.at = {162 + shift, 32, std::nullopt};
    g.trigger.marker = {187 + shift, -5};
    g.trigger.info = partInfo("トリガー", "Trigger", 40, -10, false);
    g.selector.at = {223 + shift, -13, std::nullopt};
    g.selector.selector.is_burst_continue = true;
}

void ddm4pdwMagazine(SecondTuningRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 6 + shift;
    m.dy = -54;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 77;
    c.ammo_start_y = 13;
    c.step_y = 5.1;
    c.add_x1 = -0.65;
    c.add_degree1 = 0.8;
    c.add_x2 = -1;
    c.add_degree2 = 0.4;

    PartSpec& k = g.magazinecatch;
    k.noImage = false;
    k.at = {90 + shift, -4, std::nullopt};
    k.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 20, 0);
}

void ddm4pdwBody(SecondTuningRifle& g) {
    g.body.clear();
    PartSpec upper =
        framePart("receiverupper", 139 + shift, -91 + 28, Finish::OptionThenShadow,
                  partInfo("アッパーレシーバー", "Upper receiver", 70, -40, true), true);
    upper.rails = host::Strings{"top,-125,80,-35"};
    // The hand guard's label stays put whichever item moves it.
    PartSpec handguard =
        movedKeepingLabel(framePart("handguard", 26 + shift, -63.5, Finish::OptionThenShadow,
                                    partInfo("ハンドガード", "Handguard", -40, -30, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    // The rail beneath the hand guard's lower edge takes what hangs under it.
    handguard.rails = host::Strings{"top,-235,-12,-34", "bottom,-230,-30,35"};
    PartSpec guide = framePart("guide", -200, -89 + 29, Finish::Neither,
                               partInfo("ガスブロック", "Gasblock", 0, 0, false));
    guide.anchor = engine::Point{0, 0.5};
    PartSpec handstop = framePart("foregrip", -275, -11, Finish::OptionThenShadow,
                                  partInfo("ハンドストップ", "Hand stop", 0, 30, true), true);
    handstop.anchor = engine::Point{0.5, 0.5};
    PartSpec grip = movedByItem(framePart("grip", 133 + shift, 7.5, Finish::ShadowOnly,
                                          partInfo("グリップ", "Grip", 80, 110, true), true));
    grip.anchor = engine::Point{0, 0};

    const std::pair<const char*, PartSpec> parts[] = {
        {"receiverupper", upper},
        {"receiverlower",
         framePart("receiverlower", 152 + shift, -13, Finish::ShadowOnly,
                   partInfo("ロワーレシーバー", "Lower receiver", -80, -10, true), true)},
        {"handguard", handguard},
        {"guide", guide},
        {"siderail", framePart("siderail", -218, -58, Finish::OptionOnly,
                               partInfo("サイドレイル", "Side rail", 0, -10, true))},
        {"bottomrail", framePart("bottomrail", -205, -23, Finish::ShadowThenOption,
                                 partInfo("アンダーレイル", "Under rail", 30, 40, true))},
        {"mounter",
         framePart("mounter", 110, -145, Finish::ShadowThenOption,
                   partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false), true)},
        {"foregrip", handstop},
        {"gastube", framePart("gastube", -60 + shift, -80, Finish::Neither,
                              partInfo("ガスチューブ", "Gastube", 0, 0, false))},
        {"grip", grip},
    };
    for (const auto& [category, spec] : parts) g.body[category] = spec;
}

// A tactical stock: a still body, a one-frame butt that slides 150 back, a cheek piece drawn
// on the body's sheet that its record gives no travel (it stays down), and a release lever shown
// by five frames side by side.
void ddm4pdwStock(SecondTuningRifle& g) {
    host::StockParams& s = g.stock;
    s.type = "tactical";
    s.x = 289 + shift;
    s.y = -39;
    s.stock_sprite_width = 195;
    s.stock_sprite_height = 90;
    s.stock_shadow_sprite_width = 125;
    s.stock_shadow_sprite_height = 70;
    s.butt_sprite_width = 316;
    s.butt_sprite_height = 177;
    s.butt_sprite_layout = "horizontal";
    s.butt_offsetX = -114;
    s.butt_offsetY = 32;
    s.butt_touch_width = 105;
    s.butt_touch_height = 170;
    s.butt_touch_offsetX = 265;
    s.butt_touch_offsetY = -3;
    s.butt_distanceX = 150;
    s.butt_distanceY = 0;
    s.butt_step = 200;
    s.butt_shadow_sprite_width = 183;
    s.butt_shadow_sprite_height = 115;
    host::StockPiece cheek;
    cheek.sprite_num = 1;
    cheek.sprite_width = 195;
    cheek.sprite_height = 90;
    cheek.sprite_layout = "horizontal";
    cheek.sprite_cols = cheek.sprite_rows = 1;
    cheek.touch_width = cheek.touch_height = cheek.touch_offsetX = cheek.touch_offsetY = 0;
    cheek.distanceX = cheek.distanceY = 0;
    cheek.step = 1;
    cheek.anchorX = cheek.anchorY = 0.5;
    cheek.end_degree = 0;
    s.cheek = cheek;
    s.lever_sprite_num = 5;
    s.lever_sprite_width = 22;
    s.lever_sprite_height = 24;
    s.lever_sprite_cols = 5;
    s.lever_sprite_rows = 1;
    s.lever_offsetX = 65;
    s.lever_offsetY = 29;
    s.lever_marginX = 0;
    s.lever_distanceY = 0;
    g.stockInfo = partInfo("バットストック", "Butt stock", 180, 0, true);
}

RestackOrder ddm4pdwRestack() {
    RestackOrder o;
    raiseAll(
        o, {"barrelShadowGroup", "cockShadowGroup", "handguard_shadow", "mounter_shadow",
            "receiverupper_shadow", "cockhandle_shadow", "foregrip_shadow", "receiverlower_shadow",
            "magazine_shadow", "grip_shadow", "stock_shadow", "stock_butt_shadow"});
    slotShadowsAndRounds(o);
    raiseAll(o, {"magazineGroup", "bolt", "gastube"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "cocker", "cockerGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup"});
    o.push_back(withLayers("mounter"));
    raiseAll(o, {"stock_closed", "stock_opened", "stock_lever"});
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"magazinecatch", "boltstop"});
    o.push_back(withLayers("grip"));
    o.push_back(raise("selector"));
    o.push_back(withLayers("stock_butt"));
    o.push_back(withLayers("stock_cheek"));
    raiseAll(o, {"guide", "bottomrail"});
    o.push_back(withLayers("handguard"));
    o.push_back(raise("siderail"));
    o.push_back(withLayers("foregrip"));
    // The slot holding the grenade launcher lies under the hand guard, every other over it.
    slotsAndTouchAreas(o, launcherSlotUnderHandguard());
    return o;
}

}  // namespace

SecondTuningRifle ddm4pdw() {
    SecondTuningRifle g = aachb();
    g.gun_id = "ddm4pdw";
    ddm4pdwLists(g);
    ddm4pdwAction(g);
    ddm4pdwFireControl(g);
    ddm4pdwMagazine(g);
    ddm4pdwBody(g);
    ddm4pdwStock(g);
    g.restack = ddm4pdwRestack();
    return g;
}

GUNSIM_REGISTER_GUN("ddm4pdw", "second_tuning", [] { return secondTuningLayout(ddm4pdw()); });

}  // namespace layouts
