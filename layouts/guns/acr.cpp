// acr: the modular carbine with its cocker and handle ahead of and above the bolt. Against the
// template: a shorter stroke with the case thrown straight from the bolt, a drawn cocker that
// stays put while the bolt runs, a drawn bolt stop pressed down, a catch hung by its left edge
// that shrinks a little as it is pushed, a lever turning to 90 and 130, a shorter-stepped column
// bending from its 15th and 25th rounds, a stock with a cheek piece whose pieces take colour
// patterns, one rail on the upper receiver and two on the hand guard, flip-up sights of type
// "popup2" turned in their slot, and the upper receiver drawn under the lower.
#include "layouts/families/modular_carbine/members.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

namespace {

void acrAction(ModularCarbine& g) {
    g.bolt.at = {107, -71, std::nullopt};
    shortStrokeBolt(g, 120);
    // Hung by its right edge on the bolt, its group 50 ahead and 26 above.
    standingCocker(g, 0, 1, -50, -26, {1, 1});
    g.cockhandle = fixedChargingHandle(-50, -23, false);
    g.cockhandle.info = partInfo("チャージングハンドル", "Charging handle", 30, 30, false);
    g.boltstop =
        pressedDownStop(150, 30, partInfo("ボルトストップ", "Bolt stop", -10, 0, false, 5, 0));
}

void acrBarrel(ModularCarbine& g) {
    BarrelSpec& b = g.barrel;
    b.at = {65, -66, std::nullopt};
    b.points.insert_x = 20;
    b.points.insert_y = -58;
    b.points.firepoint_y = -56;
    b.info.custom_offset_x = -330;
    b.info.custom_offset_y = 80;
    g.muzzle.dy = -57;
}

void acrFireControl(ModularCarbine& g) {
    standingCockerLockwork(g, 90, 130);
    g.trigger.at = {178, 35, std::nullopt};
    // 22 behind the trigger's place and 55 above it.
    g.trigger.marker = {200, -20};
    g.selector.at = {238, -22, std::nullopt};

    // Hung by its left edge; pushed in, it narrows to 0.99 of its width.
    g.magazinecatch.at = {106, -16, std::nullopt};
    g.magazinecatch.anchor = engine::Point{0, 0.5};
    host::MagazineCatch push;
    push.end_scale_x = 0.99;
    push.end_scale_y = 1;
    g.magazinecatch.mech = push;
    g.magazinecatch.info->hint_offset_x = 60;
}

void acrMagazine(ModularCarbine& g) {
    // Round 1 lies 70 behind and 10 below the magazine's top-left corner.
    MagazineSpec& m = g.magazine;
    m.dx = 32;
    m.dy = -50;
    m.startFromPart = true;
    host::MagazineColumn& c = m.column;
    c.ammo_width = 70;
    c.ammo_height = 13;
    c.ammo_start_x = 70;
    c.ammo_start_y = 10;
    c.step_y = 3.9;
    c.curve_point1 = 15;
    c.add_degree1 = 0.5;
    c.add_degree2 = 0.6;
}

void acrBody(ModularCarbine& g) {
    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {46, -67, std::nullopt};
    upper.rails = host::Strings{"top,-270,246,-38"};

    g.body.at("receiverlower").at = {187, 7, std::nullopt};
    // The trigger is seen through the lower receiver's guard.
    g.overTrigger = {"receiverlower"};

    // The hand guard hangs by its centre; its side and bottom rails move with its item offsets.
    PartSpec& handguard = g.body.at("handguard");
    handguard.at = {-112, -52, std::nullopt};
    handguard.anchor.reset();
    handguard.rails = host::Strings{"left,-83,83,-6", "bottom,-137,70,33"};
}

// The butt slides 100 out onto six stops; the cheek piece rides 6 back and turns to 3 degrees
// in two steps about its rear top corner.
void acrStock(ModularCarbine& g) {
    host::StockParams& s = g.stock;
    s.type = "foldingTelescopicWithCheek";
    foldingTelescopicStock(s, 101, -20, {440, 184}, {220, 92}, {50, 80, 230, -42}, 1,
                           {174, 147, 343, 7}, 100, 6);
    s.cheek = oneFrameCheek({440, 184}, 387, -63, {165, 39, -75, 0}, {6, 0}, {0.88, 0.16}, 3, 2);
    g.stockInfo.custom_offset_x = 230;
}

void acrLists(ModularCarbine& g) {
    g.transPartsList.resize(6);
    addLayerRows(g.transPartsList,
                 {"barrel", "receiverupper", "receiverlower", "handguard", "stock", "muzzle"});
    g.accessory.raisesPopup2 = true;

    // The stock's pieces with their layers, the butt over the body and the cheek piece over the
    // butt; the upper receiver under the lower; the cheek piece's touch area over everything.
    RestackOrder& o = g.restack;
    for (const char* n : {"stock_closed", "stock_butt", "stock_opened", "stock", "receiverupper"})
        removeEntry(o, n);
    insertBefore(o, "magazineGroup",
                 {raise("stock_closed"), raise("stock_opened"), withLayers("stock"),
                  withLayers("stock_butt"), withLayers("stock_cheek")});
    insertBefore(o, "receiverlower", {withLayers("receiverupper")});
    insertAfter(o, "stock_butt_touch", {raise("stock_cheek_touch")});
}

}  // namespace

ModularCarbine acr() {
    ModularCarbine g = arx160();
    g.gun_id = "acr";
    acrAction(g);
    acrBarrel(g);
    acrFireControl(g);
    acrMagazine(g);
    acrBody(g);
    acrStock(g);
    acrLists(g);
    return g;
}

GUNSIM_REGISTER_GUN("acr", "modular_carbine", [] { return modularCarbineLayout(acr()); });

}  // namespace layouts
