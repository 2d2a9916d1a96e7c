// hk433: the modular carbine with its handle far ahead of the bolt. Against the template: a
// drawn cocker that stays put while the bolt runs, a handle 154 ahead of the bolt that swings
// out through five frames as it is drawn, five parts of its own (gas block, trigger guard, inner
// receiver, trunnion, side rail) and a near image of the upper receiver, a turning catch, a drawn
// bolt stop pressed down, a drawn grip moved by its item, a lever turning to 45 and 90, a
// folding stock with cheek piece and lever, flip-up sights of type "popup2" turned in their slot,
// and a muzzle label that follows the fitted barrel.
#include "layouts/families/modular_carbine/members.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/swing_handle.hpp"

namespace layouts {

namespace {

void hk433Lists(ModularCarbine& g) {
    g.createPartsList = {"bolt",      "barrel",        "gasblock",      "muzzle",
                         "hammer",    "triggerguard",  "trigger",       "cocker",
                         "handguard", "receiverlower", "receiverupper", "receiverinner",
                         "trunions",  "cockhandle",    "magazinecatch", "boltstop",
                         "stock",     "selector",      "grip",          "siderail",
                         "magazine",  "accessory",     "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"gasblock", 0.3},      {"grip", 0.5},
                        {"stock", 0.5},         {"siderail", 0.4},      {"handguard", 0.4},
                        {"trunions", 0.3},      {"receiverupper", 0.4}, {"receiverupper_near", 0.4},
                        {"receiverlower", 0.6}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"trunions", "barrel", "receiverupper", "receiverlower",
                                    "handguard", "grip", "triggerguard", "stock", "muzzle"});
    g.loadmag.screen_offset_y = -8;
    g.accessory.raisesPopup2 = true;
}

void hk433Action(ModularCarbine& g) {
    g.bolt.at = {32, -66, std::nullopt};
    shortStrokeBolt(g, 150);
    // Hung by its left edge 150 ahead of the bolt, its group on it.
    standingCocker(g, -150, 0, 0, 0, {0.5, 0.5});

    // Five frames side by side; drawn back it shows the last.
    g.cockhandle =
        swingHandle(-154, -8, 100, 74,
                    partInfo("チャージングハンドル", "Charging handle", 30, 30, false, 0, -15));
    g.cockhandle.sprite = frameStrip(100, 74, 5, 1, "swing", 100);

    g.boltstop = pressedDownStop(116, 23, partInfo("ボルトストップ", "Bolt stop", -10, 0, true));
}

void hk433Barrel(ModularCarbine& g) {
    BarrelSpec& b = g.barrel;
    b.at = {19, -55, std::nullopt};
    b.points.insert_x = 20;
    b.points.insert_y = -55;
    b.points.firepoint_y = -55;
    b.info.custom_offset_x = -360;
    g.muzzle.dy = -54.5;

    // The muzzle's label stands by the fitted barrel; a barrel that is "barrel02" (or a variant
    // of it) is taken by the first row even where it derives from "barrel04".
    OffsetRule label;
    label.category = "muzzle";
    label.fittedCategory = "barrel";
    label.defaultX = -50;
    label.matches = {{{"barrel02"}, -80, std::nullopt}, {{"barrel04"}, 30, std::nullopt}};
    g.offsetRules.push_back(label);
}

void hk433FireControl(ModularCarbine& g) {
    standingCockerLockwork(g, 45, 90);
    g.trigger.at = {200, 50, std::nullopt};
    // 25 ahead of the trigger's place and 53 above it.
    g.trigger.marker = {175, -3};
    g.trigger.info.hint_offset_x = -35;
    g.trigger.info.hint_offset_y = -10;
    SelectorSpec& s = g.selector;
    s.anchor = {0.291, 0.535};
    s.at = {200, -23, std::nullopt};
    s.info = partInfo("セレクター", "Selector", 0, 0, true);

    // Turned about its pivot near its top: the magazine goes at 10 degrees, on to 16.
    PartSpec& m = g.magazinecatch;
    m.type = "rotate";
    m.anchor = engine::Point{0.733, 0.116};
    m.at = {123, 47, std::nullopt};
    m.mech = host::MagazineCatch{0, 10, 16};
    m.info = partInfo("マガジンキャッチ", "Magazine catch", -10, 60, true, 0, 20);
}

void hk433Magazine(ModularCarbine& g) {
    // Round 1 lies 79 behind and 11 below the magazine's top-left corner.
    MagazineSpec& m = g.magazine;
    m.dx = -18;
    m.dy = -55;
    m.startFromPart = true;
    host::MagazineColumn& c = m.column;
    c.ammo_width = 80;
    c.ammo_height = 12;
    c.ammo_start_x = 79;
    c.ammo_start_y = 11;
    c.step_x = -0.02;
    c.step_y = 5.1;
    c.curve_point1 = 15;
    c.add_x1 = -1;
    c.add_degree1 = 0.5;
    c.add_degree2 = 0.6;
    m.info.custom_offset_x = -20;
    m.info.custom_offset_y = 190;
}

void hk433Body(ModularCarbine& g) {
    auto& body = g.body;
    PartSpec& upper = body.at("receiverupper");
    upper.at = {65, -67, std::nullopt};
    upper.rails = host::Strings{"top,-285,230,-42"};
    upper.info->custom_offset_x = 150;
    upper.info->custom_offset_y = -50;
    g.nearImages["receiverupper"] = NearImage{};

    PartSpec& lower = body.at("receiverlower");
    lower.at = {143, 0, std::nullopt};
    lower.info->custom_offset_x = -90;
    lower.info->custom_offset_y = -60;
    // The trigger is seen through the openings of the guard, the lower receiver and the grip.
    g.overTrigger = {"receiverlower", "triggerguard", "grip"};

    // The hand guard hangs by its centre and takes no item offsets.
    PartSpec& handguard = body.at("handguard");
    handguard.at = {-192, -63, std::nullopt};
    handguard.anchor.reset();
    handguard.itemOffsetX = handguard.itemOffsetY = false;
    handguard.rails = host::Strings{"top,-98,-27,-47", "bottom,-87,128,52"};
    handguard.info->custom_offset_x = 30;
    handguard.info->custom_offset_y = -40;

    // A drawn grip hung by its top-left corner; the grip and the side rail move by their items'
    // offsets and their labels stay put.
    PartSpec grip = movedKeepingLabel(framePart("grip", 201, -14, Finish::ShadowOnly,
                                                partInfo("グリップ", "Grip", 120, 80, true), true));
    grip.anchor = engine::Point{0, 0};
    body["grip"] = grip;
    body["siderail"] =
        movedKeepingLabel(framePart("siderail", -240, -55, Finish::OptionOnly,
                                    partInfo("サイドレイル", "Side rail", -20, 10, true)));

    body["gasblock"] = framePart("gasblock", -286, -61, Finish::ShadowOnly,
                                 partInfo("ガスチューブ", "Gastube", -350, 10, false));
    body["triggerguard"] =
        framePart("triggerguard", 161, 51, Finish::ShadowOnly,
                  partInfo("トリガーガード", "Trigger guard", 50, 10, true), true);
    body["receiverinner"] = framePart("receiverinner", 65, -67, Finish::Neither);
    body["trunions"] = framePart("trunions", -21, -28, Finish::ShadowOnly,
                                 partInfo("トラニオン", "Trunnion", -30, 20, true), true);
}

// The butt slides 85 out onto six stops; the cheek piece rides 15 forward and 25 up in ten
// steps; the lever, one frame, rides with the butt.
void hk433Stock(ModularCarbine& g) {
    host::StockParams& s = g.stock;
    s.type = "foldingTelescopicWithCheek2";
    foldingTelescopicStock(s, 56, -7, {530, 210}, {280, 105}, {30, 100, 280, -45}, 2,
                           {74, 170, 490, 0}, 85, 6);
    s.cheek = oneFrameCheek({530, 210}, 0, 0, {165, 65, 380, -65}, {-15, 25}, {0, 0.5}, 0, 10);
    s.lever_sprite_num = s.lever_sprite_cols = s.lever_sprite_rows = 1;
    s.lever_sprite_width = 530;
    s.lever_sprite_height = 210;
    g.stockInfo.custom_offset_x = 350;
    g.stockInfo.custom_offset_y = -60;
}

// Back to front: the shadows, the flash and rounds, the stock's pieces, the inner receiver, the
// magazine, the action and barrel group with the gas block over it, the lockwork, the trunnion,
// the catch, the trigger guard, the upper receiver's near image under both receivers and the
// hand guard, the controls, the slots, the stock's touch areas, the handle and the fire point.
void hk433Restack(ModularCarbine& g) {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "receiverupper_shadow",
                 "handguard_shadow", "gasblock_shadow", "trunions_shadow", "cockhandle_shadow",
                 "triggerguard_shadow", "receiverlower_shadow", "magazine_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_opened"});
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_cheek"));
    raiseAll(o, {"stock_lever", "receiverinner", "magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "gasblock", "cocker", "cockerGroup", "hammer", "trigger",
                 "trigger_center", "triggerGroup"});
    o.push_back(withLayers("trunions"));
    o.push_back(raise("magazinecatch"));
    for (const char* n :
         {"triggerguard", "receiverupper_near", "receiverlower", "receiverupper", "handguard"})
        o.push_back(withLayers(n));
    raiseAll(o, {"siderail", "boltstop"});
    o.push_back(withLayers("grip"));
    o.push_back(raise("selector"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o,
             {"stock_touch", "stock_butt_touch", "stock_cheek_touch", "cockhandle", "firepoint"});
    o.push_back(slotLights());
    g.restack = o;
}

}  // namespace

ModularCarbine hk433() {
    ModularCarbine g = arx160();
    g.gun_id = "hk433";
    hk433Lists(g);
    hk433Action(g);
    hk433Barrel(g);
    hk433FireControl(g);
    hk433Magazine(g);
    hk433Body(g);
    hk433Stock(g);
    hk433Restack(g);
    return g;
}

GUNSIM_REGISTER_GUN("hk433", "modular_carbine", [] { return modularCarbineLayout(hk433()); });

}  // namespace layouts
