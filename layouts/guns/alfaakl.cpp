// alfaakl: the carbine of the pattern furthest from the g36c. Against the template: a handle
// fixed to the bolt's rear that rides it home, a cocker on the bolt's back, a longer stroke that
// carries the spent case a little way before throwing it, a bolt stop the gun does not show and
// that never holds the bolt open, a lever turning a quarter turn a position about its centre, a
// barrel and gas tube of its own under a railed upper receiver that takes the accessories, an
// inner receiver below the bolt, a back strap and a grip with colour patterns, a magazine whose
// column bends late and that turns 10 degrees as it leaves, a stock whose cheek piece is freed
// by a lever in it and whose butt slides out, larger thrown cases, a still grenade round, and an
// order of its own without the stock rule.
#include "layouts/families/g36/g36.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/sound_list.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

namespace {

void alfaaklLists(G36Carbine& g) {
    g.gun_id = "alfaakl";
    g.createPartsList = {
        "bolt",       "barrel",        "handguard",     "muzzle",        "hammer",        "trigger",
        "mounter",    "gastube",       "receiverupper", "receiverlower", "receiverinner", "cocker",
        "cockhandle", "magazinecatch", "boltstop",      "selector",      "backstrap",     "grip",
        "magazine",   "stock",         "accessory",     "firepoint",     "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3}, {"mounter", 0.4},
                        {"backstrap", 0.3},     {"gastube", 0.3},   {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"stock", 0.5},     {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "stock", "muzzle", "backstrap"});

    host::LoadmagDetails& l = g.loadmag;
    l.start_insert_y = -65;
    l.medium_insert_y = -30;
    l.slide_insert_y = l.end_insert_y = -22;
    l.step_x = -3.5;
    l.follower_offset_x = l.follower_offset_first_x = -7;
    l.follower_offset_first_y = 42;

    // Thrown cases start at their size and grow as they fly; the grenade round is one still
    // frame and its spent case is not seen.
    Cartridges& c = g.cartridges;
    c.caseStartScale = 1;
    c.caseEndScale = 1.3;
    c.caseAlpha = 1;
    c.glAmmo = {128, 48, 1, 1000};
    c.glAmmoBlank = {1, 1, 1, 1000};
}

void alfaaklAction(G36Carbine& g) {
    // Held open at 128 of its 178; the case, carried 20 up and turned 40 degrees, leaves at 90,
    // a round goes in at 93, and the case is thrown back and up.
    g.bolt.at = {37 - 150, -84, std::nullopt};
    host::BoltTravel t = rotatingRifleBolt(66);
    t.end_x = 178;
    g.bolt.mech = t;

    // The cocker lies on the bolt's back; its group keeps the template's offsets from it.
    g.cocker.dx = 16;
    g.cocker.dy = 5;

    g.cockhandle = fixedChargingHandle(104, -4, true);
    g.cockhandle.info->hint_offset_x = g.cockhandle.info->hint_offset_y = -5;

    g.boltstop = unseenStop(-7, true);
    g.boltstop.info = partInfo("ボルトストップ", "Boltstop", 0, 0, false);
}

void alfaaklFireControl(G36Carbine& g) {
    g.hammer.at = {90, -46, std::nullopt};
    g.hammer.anchor = engine::Point{0.7, 0.86};

    TriggerSpec& t = g.trigger;
    t.at = {200 + 25, 20 + 25, std::nullopt};
    // 44 ahead of the trigger's place and 72 above it.
    t.marker = {181, -27};
    t.group.fire_degree = -18;
    t.group.end_degree = -20;
    t.info.hint_offset_x = -30;

    // A quarter turn a position about its centre; out of single and full its drag is reversed
    // along y as well.
    SelectorSpec& s = g.selector;
    s.anchor = {0.5, 0.5};
    s.at = {210, -44, std::nullopt};
    s.selector.move_speed = 0.9;
    s.selector.positions = safeSingleFullPositions(-90, 0, 90);
    s.selector.positions[1].is_y_plus_reverse = s.selector.positions[1].is_y_minus_reverse = true;
    s.selector.positions[2].is_y_reverse = true;
    s.info.custom_offset_x = s.info.custom_offset_y = 0;

    PartSpec& c = g.magazinecatch;
    c.at = {114, -31, std::nullopt};
    c.anchor = engine::Point{0.089, 0.026};
    c.mech = host::MagazineCatch{0, 5, 8};
    c.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 90, true, 10, 60);
}

void alfaaklBarrel(G36Carbine& g) {
    BarrelSpec& b = g.barrel;
    b.at = {8, -67, std::nullopt};
    b.points.insert_x = -50;
    b.points.insert_y = -67;
    b.points.firepoint_trim_suppress_x = -25;
    b.points.fire_scale = 1.4;
    b.markerDx = 8 - 20;
    b.info.custom_offset_x = -350;
    b.info.custom_offset_y = 0;
    g.muzzle.dy = -67;
    g.muzzle.info.custom_offset_x = g.muzzle.info.custom_offset_y = -40;
}

void alfaaklBody(G36Carbine& g) {
    // The hand guard stands where it is whatever item is fitted, and nothing works on it.
    PartSpec& handguard = g.body.at("handguard");
    handguard.at = {-3, -66, std::nullopt};
    handguard.itemOffsetX = handguard.itemOffsetY = handguard.infoLessItemOffsets = false;
    handguard.touch.reset();
    handguard.rails = host::Strings{"left,-310,-220,-15", "bottom,-320,-90,36"};
    handguard.info->custom_offset_x = -170;
    handguard.info->custom_offset_y = -10;

    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {-19, -87, std::nullopt};
    upper.rails = host::Strings{"top,-264,260,-38"};
    upper.info->custom_offset_x = 170;
    upper.info->custom_offset_y = -50;
    // Drawn just below the bolt, on the upper receiver's place.
    g.body["receiverinner"] = framePart("receiverinner", -19, -87, Finish::Neither);

    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {90, -76, std::nullopt};
    mounter.anchor.reset();
    mounter.info->custom_offset_x = mounter.info->custom_offset_y = 0;
    mounter.info->is_custom = false;

    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {138, -4.5, std::nullopt};
    lower.itemOffsetX = lower.itemOffsetY = false;
    lower.info->custom_offset_x = 10;

    PartSpec& grip = g.body.at("grip");
    grip.at = {204, 16, std::nullopt};
    grip.patterns = true;
    grip.info = partInfo("グリップ", "Grip", 30, 80, true);

    g.body["gastube"] = framePart("gastube", -202, -75, Finish::ShadowOnly,
                                  partInfo("ガスチューブ", "Gastube", 90, 0, false));
    g.body["backstrap"] =
        framePart("backstrap", 279, 36, Finish::ShadowOnly,
                  partInfo("バックストラップ", "Back strap", 10, -30, true), true);
}

void alfaaklMagazine(G36Carbine& g) {
    // The first round is measured from the magazine; the column bends from the 11th and the
    // 24th round, and the magazine turns 10 degrees just out of the catch.
    MagazineSpec& m = g.magazine;
    m.dx = -98;
    m.dy = -82;
    m.startFromPart = true;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 165;
    c.ammo_start_y = 15;
    c.step_x = -0.9;
    c.step_y = 6;
    c.step_degree = 1.7;
    c.curve_point1 = 11;
    c.add_x1 = -2.7;
    c.add_y1 = 1;
    c.add_degree1 = 0.05;
    c.curve_point2 = 24;
    c.add_x2 = -5.7;
    c.add_y2 = 0.95;
    c.add_degree2 = 0;
    c.recoil_degree = 1.5;
    c.recoil_back = 25;
    c.change_start_degree = 2;
    c.ammo_width = 74;
    c.ammo_height = 13;
    m.readyDx = -2;
    m.readyDy = -5;
    m.hasMediumPoint = true;
    m.mediumDx = 0;
    m.mediumDy = 2;
    m.mediumDegree = 10;
    m.slowDegree = 10;
    m.info.custom_offset_x = 70;
    m.info.custom_offset_y = 170;
}

void alfaaklStock(G36Carbine& g) {
    // One still stock piece; its butt slides out 100 onto 5 stops, and its cheek piece turns up
    // to 10 degrees in 5 steps while the lever in it is held, the lever's 5 frames following.
    host::StockParams& s = g.stock;
    s.type = "tacticalCheekLever";
    s.x = 294;
    s.y = -76;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 214;
    s.stock_sprite_height = 85;
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_touch_width = s.stock_touch_height = 0;
    s.stock_touch_offsetX = s.stock_touch_offsetY = 0;
    s.stock_shadow_sprite_width = 193;
    s.stock_shadow_sprite_height = 97;
    s.butt_sprite_num = 1;
    s.butt_sprite_width = 204;
    s.butt_sprite_height = 167;
    s.butt_sprite_cols = s.butt_sprite_rows = 1;
    s.butt_offsetX = 83;
    s.butt_offsetY = 34;
    s.butt_touch_width = 94;
    s.butt_touch_height = 167;
    s.butt_touch_offsetX = 155;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 100;
    s.butt_step = 5;
    s.butt_shadow_sprite_width = 129;
    s.butt_shadow_sprite_height = 110;
    s.cheek = oneFrameCheek({195, 53}, 189, -25, {192, 50, -65, 2}, {0, 0}, {0.866, 0.358}, 10, 5);
    s.lever_sprite_num = 5;
    s.lever_sprite_width = 195;
    s.lever_sprite_height = 53;
    s.lever_sprite_cols = 1;
    s.lever_sprite_rows = 5;
    s.lever_offsetX = 189;
    s.lever_offsetY = -25;
    // Its label stays where the stock branch puts it, whatever stock is fitted.
    g.stockInfo.custom_offset_x = 120;
    g.offsetRules.clear();
}

// Back to front: the shadows, the flash and rounds, the mounter, the magazine, the inner
// receiver and bolt, the cocker, the barrel group and gas tube, the lockwork, the receivers, the
// catch, the stock pieces, the stop, the grip, back strap and hand guard, the lever, the slots,
// the handle, the stock's touch areas and the fire point.
RestackOrder alfaaklRestack() {
    RestackOrder o;
    raiseAll(
        o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "mounter_shadow",
            "receiverupper_shadow", "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow",
            "grip_shadow", "stock_shadow", "stock_butt_shadow", "backstrap_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    raiseAll(o, {"mounter", "magazineGroup", "receiverinner", "bolt"});
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup", "gastube"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"hammer", "trigger", "trigger_center", "triggerGroup"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(raise("magazinecatch"));
    for (const char* piece : {"stock_butt", "stock", "stock_cheek"}) o.push_back(withLayers(piece));
    raiseAll(o, {"stock_closed", "stock_lever", "boltstop"});
    for (const char* piece : {"grip", "backstrap", "handguard"}) o.push_back(withLayers(piece));
    o.push_back(raise("selector"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o,
             {"cockhandle", "stock_touch", "stock_butt_touch", "stock_cheek_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace

G36Carbine alfaakl() {
    G36Carbine g = g36c();
    alfaaklLists(g);
    alfaaklAction(g);
    alfaaklFireControl(g);
    alfaaklBarrel(g);
    alfaaklBody(g);
    alfaaklMagazine(g);
    alfaaklStock(g);
    // The accessories go on the upper receiver's top rail.
    g.accessory.mountCategory = "receiverupper";
    g.restack = alfaaklRestack();
    return g;
}

GUNSIM_REGISTER_GUN("alfaakl", "g36", [] { return g36Layout(alfaakl()); });

}  // namespace layouts
