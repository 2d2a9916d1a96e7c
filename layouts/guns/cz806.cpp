// cz806: the modular carbine with a gas block, lower and side rails, a front swivel and an inner
// receiver. Against the template: an image cocker that stays when the bolt runs, the fixed
// handle 76 ahead of the bolt, a catch and a first bolt stop pressed in and shown by their
// frames, a second stop pushed down below it, a plain grip image without a touch, a telescopic
// stock, a magazine that turns 3 degrees as it leaves, cases thrown larger, the grenade round in
// front of the gun, and an order of its own whose tail picks the rear swivel's frame by the
// upper receiver and sends two stock families to the back.
#include "layouts/guns/cz806.hpp"

#include "layouts/families/modular_carbine/extras.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

namespace {

// A part shown by one of two frames side by side on its sheet.
host::SpriteOptions twoFrames(double w, double h, const char* name) {
    return frameStrip(w, h, 2, 1, name, 500);
}

void cz806Lists(ModularCarbine& g) {
    g.gun_id = "cz806";
    g.createPartsList = {"bolt",          "barrel",        "muzzle",     "hammer",
                         "trigger",       "cocker",        "gasport",    "handguard",
                         "lowerrail",     "siderail",      "cover",      "receiverlower",
                         "receiverupper", "receiverinner", "cockhandle", "magazinecatch",
                         "boltstop",      "boltstop2",     "stock",      "grip",
                         "swivel2",       "selector",      "magazine",   "accessory",
                         "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},    {"stock", 0.5},         {"handguard", 0.4},
                        {"lowerrail", 0.4}, {"siderail", 0.4},      {"gasport", 0.4},
                        {"cover", 0.4},     {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"swivel2", 0.6},   {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"receiverupper", "receiverlower", "stock", "muzzle"});

    g.loadmag.screen_offset_y = -10;
    g.loadmag.step_x = -3;

    // Thrown cases start larger and shrink to their size; the grenade round waits in front.
    Cartridges& c = g.cartridges;
    c.ammoRotate = {87, 15, 20, 100};
    c.caseStartScale = 1.3;
    c.caseEndScale = 1;
    c.glLayer = "gunNear";
}

void cz806Action(ModularCarbine& g) {
    g.bolt.at = {25, -106, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 167;
    t.stop_x = 160;
    t.physics_force_x = -60;
    t.physics_force_y = -50;

    // An image on the bolt that stays where it is when the bolt runs; its group stands 76 ahead
    // of the bolt and 30 above it, by its top-left corner, its recorded offset_y 0.
    CockerSpec& c = g.cocker;
    c.region.reset();
    c.link = {false, false};
    c.groupOffsetX = -76;
    c.groupOffsetY = 0;
    c.groupDrawnDy = -30;
    c.groupAnchor = {0, 0};

    g.cockhandle = fixedChargingHandle(-76, -11, false);
    g.cockhandle.info = partInfo("チャージングハンドル", "Charging handle", 0, -30, false, -5, -10);

    g.boltstop = pushBoltStop(108, -64, twoFrames(41, 47, "push"),
                              partInfo("ボルトストップ", "Boltstop", -10, 0, false));
    // The second stop, an image below the first, pushed down: it holds the bolt open 3 above
    // where it rests and lets it go 5 above. Both answer as "boltstop"; its category is its own.
    PartSpec second = slidingBoltStop("pushdown", 124, -16, 0, 0, -3, -5, false,
                                      partInfo("ボルトストップ", "Boltstop", 0, 0, false));
    second.category = "boltstop2";
    second.noImage = false;
    second.takesRotation = false;
    g.body["boltstop2"] = second;
}

void cz806Barrel(ModularCarbine& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-32, -87, std::nullopt};
    b.points.insert_y = -87;
    b.points.firepoint_y = -87;
    b.markerDx = -40;
    b.info.custom_offset_x = -270;
    g.muzzle.dy = -87;
    g.muzzle.info.custom_offset_x = 40;
    g.muzzle.info.custom_offset_y = -40;
}

void cz806Body(ModularCarbine& g) {
    PartSpec& upper = g.body["receiverupper"];
    upper.at = {26, -108, std::nullopt};
    upper.rails = host::Strings{"top,-256,260,-40"};
    upper.info->custom_offset_y = 0;
    PartSpec& lower = g.body["receiverlower"];
    lower.at = {125, 18, std::nullopt};
    lower.info->custom_offset_x = 40;
    lower.info->custom_offset_y = -50;
    // The trigger is seen through the lower receiver's guard.
    g.overTrigger = {"receiverlower"};

    g.body["handguard"] = centredHandguard();
    g.body["gasport"] = gasBlock(-151, -97);
    g.body["lowerrail"] = lowerRail(-148, -60, "bottom,-105,105,5");
    g.body["siderail"] = sideRail(-140, -87, "left,-115,60,3");
    g.body["cover"] = framePart("cover", -238, -128, Finish::ShadowThenOption,
                                partInfo("フロントスウィベル", "Front swivel", 0, 0, false));
    g.body["receiverinner"] = innerReceiver(-106, 10);

    // A plain image hung by its top-left corner; nothing works on it.
    PartSpec grip = partAt("grip", 210, 15);
    grip.anchor = engine::Point{0, 0};
    grip.info = partInfo("グリップ", "Grip", 50, 50, false);
    g.body["grip"] = grip;

    PartSpec swivel = partAt("swivel2", 311, -129);
    swivel.sprite = twoFrames(24, 56, "swivel2");
    swivel.info = partInfo("スイベル", "Swivel", 0, 0, false);
    g.body["swivel2"] = swivel;
}

void cz806FireControl(ModularCarbine& g) {
    g.trigger.at = {185, -1, std::nullopt};
    // 23 behind the trigger's place and 42 above it.
    g.trigger.marker = {162, -43};
    g.trigger.info.hint_offset_x = -20;
    g.trigger.info.hint_offset_y = 0;

    SelectorSpec& s = g.selector;
    s.anchor = {0.302, 0.518};
    s.at = {194, -48, std::nullopt};
    s.selector.positions[2].degree = 90;

    PartSpec& c = g.magazinecatch;
    c.at = {51, -26, std::nullopt};
    c.anchor = engine::Point{0, 0.25};
    c.sprite = twoFrames(62, 60, "push");
    host::MagazineCatch pressed;
    pressed.is_sprite = true;
    c.mech = pressed;
    c.info->hint_offset_x = 54;
    c.info->hint_offset_y = 25;
}

void cz806Magazine(ModularCarbine& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -109;
    m.dy = -74;
    host::MagazineColumn& c = m.column;
    c.ammo_width = 79;
    c.ammo_height = 14;
    c.ammo_start_x = 37;
    c.ammo_start_y = -63;
    c.step_x = -0.2;
    c.step_y = 6;
    c.step_degree = 0.4;
    c.curve_point1 = 8;
    c.add_x1 = -2.1;
    c.add_y1 = 0.3;
    c.add_degree1 = 1.6;
    c.curve_point2 = 22;
    c.add_x2 = -5;
    c.add_y2 = 0.6;
    c.add_degree2 = 1;
    c.change_start_degree = 1;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    // Out of the catch it turns 3 degrees 2 below where it sat, and keeps that turn while slowed.
    m.hasMediumPoint = true;
    m.mediumDx = 0;
    m.mediumDy = 2;
    m.mediumDegree = 3;
    m.slowDegree = 3;
    m.info.custom_offset_x = 40;
}

void cz806Stock(ModularCarbine& g) {
    host::StockParams& s = g.stock;
    s.type = "telescopic";
    s.x = 279;
    s.y = -96;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 250;
    s.stock_sprite_height = 115;
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_touch_width = s.stock_touch_height = 0;
    s.stock_touch_offsetX = s.stock_touch_offsetY = 0;
    s.stock_shadow_sprite_width = 148;
    s.stock_shadow_sprite_height = 83;
    s.butt_sprite_num = 5;
    s.butt_sprite_width = 172;
    s.butt_sprite_height = 166;
    s.butt_sprite_layout = "vertical";
    s.butt_sprite_cols = 1;
    s.butt_sprite_rows = 5;
    s.butt_offsetX = 143;
    s.butt_offsetY = 59;
    s.butt_touch_width = 100;
    s.butt_touch_height = 180;
    s.butt_touch_offsetX = 120;
    s.butt_touch_offsetY = -5;
    s.butt_distanceX = 65;
    s.butt_step = 5;
    s.butt_shadow_sprite_width = 112;
    s.butt_shadow_sprite_height = 109;
    g.stockInfo.custom_offset_x = 130;
    g.stockInfo.custom_offset_y = -10;
}

// The stock family whose stock and butt lie behind everything of their group, the stock behind
// its butt: each piece and its layers sent back in turn, the topmost layer first.
RestackOrder stockFamilyToBack() {
    RestackOrder back;
    for (const char* piece : {"stock_butt", "stock"}) {
        for (int i = 3; i >= 1; --i)
            back.push_back(toBack(std::string(piece) + "_layer" + std::to_string(i)));
        back.push_back(toBack(piece));
    }
    return back;
}

void cz806Restack(ModularCarbine& g) {
    RestackOrder o;
    // The grip casts no shadow here, so none is raised between the magazine's and the stock's.
    raiseAll(o,
             {"barrelShadowGroup", "triggerShadowGroup", "receiverupper_shadow", "gasport_shadow",
              "handguard_shadow", "lowerrail_shadow", "cockhandle_shadow", "cover_shadow",
              "receiverlower_shadow", "magazine_shadow", "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"receiverinner", "magazineGroup"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "gasport", "bolt", "cocker", "cockerGroup", "hammer", "boltstop2",
                 "trigger", "trigger_center", "triggerGroup", "handguard", "lowerrail"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"stock_closed", "stock_opened"});
    o.push_back(withLayers("stock_butt"));
    o.push_back(raise("stock_cheek"));
    o.push_back(withLayers("stock"));
    raiseAll(o, {"siderail", "cover", "swivel2", "grip", "boltstop", "selector"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"stock_touch", "stock_butt_touch", "stock_cheek_touch", "cockhandle",
                 "magazinecatch", "firepoint"});
    // The rear swivel shows its second frame on "receiverupper02" and its variants, its first on
    // every other upper receiver, the default one (which has no record) included.
    o.push_back(setFrame("swivel2", 1));
    o.push_back(ifFitted("receiverupper", "receiverupper02", {setFrame("swivel2", 2)}));
    o.push_back(firstFitted({ifFitted("stock", "stock03", stockFamilyToBack()),
                             ifFitted("stock", "stock04", stockFamilyToBack())}));
    o.push_back(slotLights());
    g.restack = o;
}

}  // namespace

ModularCarbine cz806() {
    ModularCarbine g = arx160();
    cz806Lists(g);
    cz806Action(g);
    cz806Barrel(g);
    cz806Body(g);
    cz806FireControl(g);
    cz806Magazine(g);
    cz806Stock(g);
    cz806Restack(g);
    return g;
}

GUNSIM_REGISTER_GUN("cz806", "modular_carbine", [] { return modularCarbineLayout(cz806()); });

}  // namespace layouts
