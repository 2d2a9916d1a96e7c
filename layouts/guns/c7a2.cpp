// c7a2: ar10por's data with a delta ring and no bipod, bottom rail or swivel; most of its
// mechanism 33 to 45 higher (the hammer and the catch stay), a shorter stroke, a plain handle
// ahead of the bolt, a barrel with a rail beneath it, a lever turned through -90, 0 and 90, a
// column that bends at rounds 14 and 26, a telescopic stock whose butt one stock line lays
// behind everything else, and a rail on the upper receiver.
#include <algorithm>

#include "layouts/families/scaled_mount/scaled_mount.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_effects.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

namespace {

void c7a2Lists(ScaledMountRifle& g) {
    dropCategories(g, {"bipod", "bottomrail", "swivel"});
    g.bipod.reset();
    // The delta ring after the grip, before the magazine.
    auto magazine = std::find(g.createPartsList.begin(), g.createPartsList.end(), "magazine");
    g.createPartsList.insert(magazine, "deltaring");
    // The mounter's row before the stock's.
    g.transPartsList = {{"barrel", 0.5},  {"handguard", 0.3},     {"mounter", 0.4},
                        {"stock", 0.5},   {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "stock", "muzzle"});
    // Light cases, thrown at 0.8 of their size and shrinking to 0.4.
    g.cartridges.caseStartScale = 0.8;
    g.cartridges.caseEndScale = 0.4;
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = -42;
    l.screen_offset_y = 0;
    l.follower_offset_x = l.follower_offset_first_x = 1;
    l.follower_offset_y = l.follower_offset_first_y = 14;
}

void c7a2Action(ScaledMountRifle& g) {
    g.bolt.at.dy = -98;
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.stop_x = 88;
    t.extract_x = 82;
    t.insert_x = 84;
    t.end_x = 89;
    // The cocker 38 ahead of the bolt, its group 38 further on.
    g.cocker = {38, -17, 38, -17, {1, 1}, {false, false}, std::nullopt, "cocker"};
    g.cockhandle = fixedChargingHandle(85, -22, false);
    g.cockhandle.info->hint_offset_x = 10;
    g.boltstop.at = {140, -73, std::nullopt};

    // The barrel carries the rail beneath it, whichever barrel is fitted.
    BarrelSpec& b = g.barrel;
    b.at = {86, -93, std::nullopt};
    b.points.insert_x = 10;
    b.points.insert_y = -94;
    b.points.firepoint_y = -95;
    b.rails = host::Strings{"bottom,-420,-120,3"};
    b.info = partInfo("バレル", "Barrel", -470, 10, true);
    g.muzzle.dy = -94;
    g.muzzle.readOffsetY = false;
    g.muzzle.info.custom_offset_x = 0;
}

void c7a2FireControl(ScaledMountRifle& g) {
    TriggerSpec& t = g.trigger;
    t.at = {170, -13, std::nullopt};
    t.marker = {170 + 14, -13 - 32};
    t.info.is_custom = true;
    SelectorSpec& s = g.selector;
    s.anchor = {0.5, 0.5};
    s.at = {219, -50, std::nullopt};
    s.selector.positions = safeSingleFullSplitMiddle(-90, 0, 90);
    s.selector.positions.front().need_cock_degree = 0;
    s.selector.positions.front().is_need_cock_degree_reverse = false;
}

void c7a2Magazine(ScaledMountRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 15;
    m.dy = -89;
    host::MagazineColumn& c = m.column;
    // Round 1 at (96, -73) from the screen centre, waiting tilted 4.
    c.ammo_start_x = 96 - 15;
    c.ammo_start_y = -73 + 89;
    c.ammo_ready_degree = 4;
    c.step_y = 4;
    c.curve_point1 = 14;
    c.add_x1 = -0.45;
    c.add_y1 = 0.6;
    c.add_degree1 = 1.2;
    c.curve_point2 = 26;
    c.add_x2 = -1.3;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.5;
    c.ammo_height = 12;
}

void c7a2Body(ScaledMountRifle& g) {
    for (const char* category : {"bottomrail", "swivel"}) g.body.erase(category);
    PartSpec& hg = g.body.at("handguard");
    hg.at = {18, -92, std::nullopt};
    hg.info->custom_offset_x = -180;
    PartSpec& fs = g.body.at("frontsight");
    fs.at = {-377, -97, std::nullopt};
    fs.info->custom_offset_y = -70;
    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {152, -95, std::nullopt};
    upper.rails = host::Strings{"top,-114,70,-29"};
    upper.info->custom_offset_x = 20;
    upper.info->custom_offset_y = -70;
    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {160, -52, std::nullopt};
    lower.info->custom_offset_x = -50;
    lower.info->custom_offset_y = 10;
    // The mounter ahead on the hand guard stays where it is drawn.
    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-360, -87, std::nullopt};
    mounter.itemOffsetX = mounter.itemOffsetY = false;
    mounter.info->custom_offset_x = 30;
    mounter.info->custom_offset_y = 80;
    g.body.at("grip").at = {209, -30, std::nullopt};
    g.body["deltaring"] = framePart("deltaring", 28, -93, Finish::ShadowOnly,
                                    partInfo("デルタリング", "Delta ring", -30, 0, true));
}

// A telescopic stock: a still body of one frame and a butt of five frames, one above another,
// that slides 100 back in steps of 5.
void c7a2Stock(ScaledMountRifle& g) {
    host::StockParams& s = g.stock;
    s.type = "telescopic";
    s.x = 281;
    s.y = -90;
    s.stock_sprite_width = 188;
    s.stock_sprite_height = 44;
    s.stock_shadow_sprite_width = 122;
    s.stock_shadow_sprite_height = 48;
    s.butt_sprite_num = 5;
    s.butt_sprite_width = 226;
    s.butt_sprite_height = 146;
    s.butt_sprite_layout = "vertical";
    s.butt_sprite_cols = 1;
    s.butt_sprite_rows = 5;
    s.butt_offsetX = 12;
    s.butt_offsetY = 32;
    s.butt_touch_width = 220;
    s.butt_touch_height = 150;
    s.butt_touch_offsetX = 112;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 100;
    s.butt_step = 5;
    s.butt_shadow_sprite_width = 139;
    s.butt_shadow_sprite_height = 99;
}

// The stock under the receivers, the mounter over the hand guard, the handle over the slots; no
// mounter rule. The butt of the "stock02" line is laid behind everything in its group at the end.
RestackOrder c7a2Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "cockShadowGroup", "handguard_shadow", "frontsight_shadow",
                 "triggerShadowGroup", "mounter_shadow", "receiverupper_shadow", "deltaring_shadow",
                 "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow"});
    slotShadowsAndRounds(o);
    raiseAll(o, {"magazineGroup", "bolt"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "deltaring", "cocker", "cockerGroup", "hammer", "trigger",
                 "trigger_center", "triggerGroup"});
    for (const char* name : {"stock", "stock_butt", "stock_cheek"}) o.push_back(withLayers(name));
    o.push_back(raise("stock_lever"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"magazinecatch", "boltstop"});
    o.push_back(withLayers("grip"));
    raiseAll(o, {"selector", "frontsight"});
    o.push_back(withLayers("handguard"));
    o.push_back(raise("mounter"));
    slotsAndTouchAreas(o, slots());
    return o;
}

RestackOrder c7a2ButtRule() {
    RestackOrder back;
    layersThenToBack(back, "stock_butt");
    return {ifFitted("stock", "stock02", back)};
}

}  // namespace

ScaledMountRifle c7a2() {
    ScaledMountRifle g = ar10por();
    g.gun_id = "c7a2";
    c7a2Lists(g);
    c7a2Action(g);
    c7a2FireControl(g);
    c7a2Magazine(g);
    c7a2Body(g);
    c7a2Stock(g);
    g.restack = c7a2Restack();
    g.restackTail = c7a2ButtRule();
    return g;
}

GUNSIM_REGISTER_GUN("c7a2", "scaled_mount", [] { return scaledMountLayout(c7a2()); });

}  // namespace layouts
