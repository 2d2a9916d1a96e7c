// cz805: the modular carbine with a gas block, lower and side rails, a magazine well (the
// "cover") with colour patterns, an inner receiver and a swivel. Against the template: a longer
// bolt stroke with the customisable handle fixed far ahead of the bolt, a bolt stop pressed in
// and shown by its frame, a selector stepping 22 degrees through safe, single, a burst of two and
// full, a catch turned down about its left edge, a grip image that takes no touch, a stock with
// an empty cheek piece, cases thrown smaller, the grenade round in front of the gun, and the
// bolt and catch raised later in the order.
#include "layouts/guns/cz805.hpp"

#include "layouts/families/modular_carbine/extras.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

namespace {

void cz805Lists(ModularCarbine& g) {
    g.gun_id = "cz805";
    g.createPartsList = {
        "bolt",          "barrel",        "muzzle",        "hammer",        "trigger",
        "cocker",        "gasport",       "handguard",     "lowerrail",     "siderail",
        "cover",         "receiverlower", "receiverupper", "receiverinner", "cockhandle",
        "magazinecatch", "boltstop",      "stock",         "grip",          "swivel",
        "selector",      "magazine",      "accessory",     "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},    {"stock", 0.5},         {"handguard", 0.4},
                        {"lowerrail", 0.4}, {"siderail", 0.4},      {"gasport", 0.4},
                        {"cover", 0.4},     {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"swivel", 0.6},    {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"barrel", "receiverupper", "receiverlower", "cover", "grip", "muzzle"});

    // The loading view stands 7 higher, each round steps 1 back, the follower 5 ahead.
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_y = -7;
    l.step_x = -1;
    l.follower_offset_x = l.follower_offset_first_x = -5;

    // Thrown cases start at their size and shrink; the grenade round waits in front of the gun.
    Cartridges& c = g.cartridges;
    c.caseStartScale = 1;
    c.caseEndScale = 0.7;
    c.glLayer = "gunNear";
}

void cz805Action(ModularCarbine& g) {
    g.bolt.at = {-14, -90, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 160;
    t.stop_x = 135;
    t.physics_force_x = 50;
    t.physics_force_y = -130;

    // 87 ahead of the bolt and 17 above it; the user may fit another.
    g.cockhandle = fixedChargingHandle(-87, -17, true);
    g.cockhandle.info->custom_offset_y = -30;

    g.boltstop = pushBoltStop(51, -44, frameStrip(40, 40, 2, 1, "push", 500),
                              partInfo("ボルトストップ", "Bolt stop", -10, 0, false));
}

void cz805Barrel(ModularCarbine& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-54, -77, std::nullopt};
    b.points.insert_y = -77;
    b.points.firepoint_y = -77;
    b.markerDx = -40;
    g.muzzle.dy = -77;
    g.muzzle.info.custom_offset_y = -40;
}

void cz805Body(ModularCarbine& g) {
    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {-23, -87, std::nullopt};
    upper.rails = host::Strings{"top,-288,285,-44"};
    upper.info->custom_offset_x = 150;
    upper.info->custom_offset_y = 0;
    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {157, 25, std::nullopt};
    lower.info->custom_offset_x = 40;
    lower.info->custom_offset_y = -5;
    // The trigger is seen through the lower receiver's guard.
    g.overTrigger = {"receiverlower"};

    g.body["handguard"] = centredHandguard();
    g.body["gasport"] = gasBlock(-345, -83);
    g.body["lowerrail"] = movedByItem(lowerRail(-185, -77, "bottom,-126,100,37"));
    g.body["siderail"] = sideRail(-205, -70, "left,-295,-119,-5");
    g.body["receiverinner"] = innerReceiver(-106, 10);
    // The magazine well moves by its item only where the item gives an x offset.
    g.body["cover"] =
        movedJointlyByItem(framePart("cover", -2, -14, Finish::ShadowThenOption,
                                     partInfo("マグウェル", "Magwell", 0, 0, true), true));
    g.body["swivel"] = framePart("swivel", -310, -98, Finish::Neither,
                                 partInfo("スイベル", "Swivel", 0, 0, false));

    // A plain image hung by its top-left corner, moved by its item; nothing works on it.
    PartSpec grip = movedByItem(framePart("grip", 210, 15, Finish::Neither,
                                          partInfo("グリップ", "Grip", 50, 50, false), true));
    grip.anchor = engine::Point{0, 0};
    g.body["grip"] = grip;
}

void cz805FireControl(ModularCarbine& g) {
    g.trigger.at = {126, -9, std::nullopt};
    // 8 behind the trigger's place and 20 above it.
    g.trigger.marker = {134, -29};
    g.trigger.info.hint_offset_x = -20;
    g.trigger.info.hint_offset_y = 20;

    // Safe, single, a burst of two and full, 22 degrees apart; the burst is dragged out either
    // way as single is.
    SelectorSpec& s = g.selector;
    s.anchor = {0.256, 0.37};
    s.at = {140, -47, std::nullopt};
    auto& p = s.selector.positions;
    p[1].degree = 22;
    p[2].degree = 66;
    host::SelectorPosition burst = p[1];
    burst.degree = 44;
    burst.fire_num = 2;
    burst.mode = "burst";
    p.insert(p.begin() + 2, burst);
    s.startNo = 4;

    // Turned down about its left edge: it lets the magazine go at 5 degrees and stops at 6.
    PartSpec& c = g.magazinecatch;
    c.type = "rotatedown";
    c.anchor = engine::Point{0, 0.25};
    c.at = {57, 21, std::nullopt};
    host::MagazineCatch turned;
    turned.start_degree = 0;
    turned.release_degree = 5;
    turned.end_degree = 6;
    c.mech = turned;
    c.info->hint_offset_x = 30;
    c.info->hint_offset_y = -4;
}

void cz805Magazine(ModularCarbine& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -92;
    m.dy = -67;
    host::MagazineColumn& c = m.column;
    c.ammo_width = 80;
    c.ammo_height = 12;
    // Round 1 lies 92 right of and 15 below the magazine's corner.
    c.ammo_start_x = 0;
    c.ammo_start_y = -52;
    c.step_x = -0.3;
    c.step_y = 5;
    c.step_degree = 0;
    c.curve_point1 = 14;
    c.add_x1 = -0.75;
    c.add_y1 = 0.6;
    c.add_degree1 = 1.2;
    c.curve_point2 = 26;
    c.add_x2 = -1.7;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.5;
    c.change_start_degree = 1;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    m.info.custom_offset_x = 40;
}

void cz805Stock(ModularCarbine& g) {
    host::StockParams& s = g.stock;
    s.type = "foldingTelescopicWithCheek";
    s.x = -19;
    s.y = -1;
    s.stock_sprite_width = s.butt_sprite_width = 600;
    s.stock_sprite_height = s.butt_sprite_height = 250;
    s.stock_touch_width = 60;
    s.stock_touch_height = 100;
    s.stock_touch_offsetX = 320;
    s.stock_touch_offsetY = -82;
    s.stock_shadow_sprite_width = s.butt_shadow_sprite_width = 300;
    s.stock_shadow_sprite_height = s.butt_shadow_sprite_height = 125;
    // The butt: five frames in a column, slid out 100 back and 7 down over four stops.
    s.butt_sprite_num = 5;
    s.butt_sprite_rows = 5;
    s.butt_touch_width = 180;
    s.butt_touch_height = 170;
    s.butt_touch_offsetX = 500;
    s.butt_touch_offsetY = -20;
    s.butt_distanceY = 7;
    // An empty cheek piece: one frame of 1 by 1 that no touch reaches.
    host::StockPiece cheek;
    cheek.sprite_num = 1;
    cheek.sprite_width = cheek.sprite_height = 1;
    cheek.touch_width = cheek.touch_height = 0;
    cheek.touch_offsetX = cheek.touch_offsetY = 0;
    cheek.distanceX = cheek.distanceY = 0;
    cheek.anchorX = cheek.anchorY = 0;
    cheek.end_degree = 0;
    cheek.step = 0;
    s.cheek = cheek;
    g.stockInfo.custom_offset_x = 400;
    g.stockInfo.custom_offset_y = -70;
}

// Against the template: the extra parts' shadows among the others, the stock's pieces with their
// layers, the cheek piece and inner receiver behind the magazine, the bolt over the barrel group
// and gas block, the hand guard and lower rail under the receivers, the magazine well between
// them, the grip with its layers over the side rail and swivel, and the catch over the handle,
// under the fire point alone.
void cz805Restack(ModularCarbine& g) {
    RestackOrder& o = g.restack;
    insertAfter(o, "receiverupper_shadow", {raise("gasport_shadow")});
    insertAfter(o, "handguard_shadow", {raise("lowerrail_shadow")});
    insertAfter(o, "cockhandle_shadow", {raise("cover_shadow")});
    // The grip casts no shadow. The stock's pieces are raised with their colour-pattern layers,
    // which would otherwise lie hidden under them.
    for (const char* moved :
         {"grip_shadow", "stock_butt", "stock", "bolt", "handguard", "grip", "magazinecatch"})
        removeEntry(o, moved);
    insertAfter(o, "stock_opened",
                {withLayers("stock"), withLayers("stock_butt"), raise("stock_cheek"),
                 raise("receiverinner")});
    insertAfter(o, "barrelGroup", {raise("gasport"), raise("bolt")});
    insertAfter(o, "triggerGroup", {raise("handguard"), raise("lowerrail")});
    insertAfter(o, "receiverlower", {withLayers("cover")});
    insertAfter(o, "receiverupper", {raise("siderail"), raise("swivel"), withLayers("grip")});
    insertAfter(o, "stock_butt_touch", {raise("stock_cheek_touch")});
    insertAfter(o, "cockhandle", {raise("magazinecatch")});
}

}  // namespace

ModularCarbine cz805() {
    ModularCarbine g = arx160();
    cz805Lists(g);
    cz805Action(g);
    cz805Barrel(g);
    cz805Body(g);
    cz805FireControl(g);
    cz805Magazine(g);
    cz805Stock(g);
    cz805Restack(g);
    return g;
}

GUNSIM_REGISTER_GUN("cz805", "modular_carbine", [] { return modularCarbineLayout(cz805()); });

}  // namespace layouts
