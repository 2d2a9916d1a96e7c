// ddmk18: gau5aasdw's data with most of its parts 60 further back (the hammer, the chamber and
// the fire point stay); no mounter, gas tube, trigger guard, extension pipe or folding grip, a
// delta ring instead; a barrel without colour patterns, its marker 20 ahead of its rear end; a
// catch shown pressed by its frame; a hand guard, grip and front sight that take the hand, moved
// by their items while their labels stay with the item (only the under rail's label keeps its
// place); a stock with a drawn body; and every accessory slot over the hand guard.
#include <algorithm>

#include "layouts/families/second_tuning/second_tuning.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

void ddmk18Lists(SecondTuningRifle& g) {
    g.createPartsList = {
        "bolt",          "barrel",     "handguard",     "muzzle",    "hammer",     "trigger",
        "siderail",      "bottomrail", "receiverupper", "cocker",    "cockhandle", "receiverlower",
        "magazinecatch", "boltstop",   "selector",      "grip",      "deltaring",  "magazine",
        "frontsight",    "stock",      "accessory",     "firepoint", "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3}, {"siderail", 0.4},
                        {"bottomrail", 0.4},    {"stock", 0.5},     {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"receiverupper", "receiverlower", "handguard", "grip", "stock", "muzzle"});
    g.loadmag.slide_insert_y = g.loadmag.end_insert_y = -28;
    g.loadmag.follower_offset_first_y = 14;
}

void ddmk18Action(SecondTuningRifle& g) {
    g.bolt.at.dx = 165;
    g.cocker = {53, -22, 53, -20, {1, 1}, {false, false}, std::nullopt, "cocker"};
    g.cockhandle.at = {100, -25, "bolt"};
    g.boltstop.at = {138, -37, std::nullopt};
    g.boltstop.sprite->width = g.boltstop.sprite->height = 80;
    g.boltstop.info->name_en = "Bolt stop";

    BarrelSpec& b = g.barrel;
    b.at = {40, -63, std::nullopt};
    b.points.insert_y = -66;
    b.points.firepoint_y = -63;
    b.markerDx = 20;
    b.patterns = false;
    b.info.custom_offset_x = -500;
    b.info.custom_offset_y = -50;
    g.muzzle.dy = -64;
    g.muzzle.infoLessItemOffsetX = false;
    g.muzzle.info.custom_offset_x = -30;
}

void ddmk18FireControl(SecondTuningRifle& g) {
    g.trigger.at = {165, 30, std::nullopt};
    g.trigger.marker = {187, -5};
    g.trigger.info.custom_offset_x = -10;
    g.trigger.info.custom_offset_y = 70;
    g.selector.at = {228, -13, std::nullopt};
    g.selector.selector.is_burst_continue = false;
}

void ddmk18Magazine(SecondTuningRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -7;
    m.dy = -50;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 91;
    c.ammo_start_y = 13;
    c.step_x = -0.1;
    c.step_degree = 0.2;
    c.curve_point1 = 20;
    c.add_x1 = -0.7;
    c.add_degree1 = 0.7;
    c.curve_point2 = 25;
    c.add_x2 = -1;
    c.add_degree2 = 0.8;
    // A magazine being changed tilts forward and rises 5.
    c.change_start_degree = c.change_end_degree = -0.5;
    c.change_offset_y = -5;
    c.ammo_width = 72;
    c.ammo_height = 13;

    // The catch shows by its frame whether it is pressed: two frames of 91 x 92, one above the
    // other, played once in 500 ms.
    PartSpec& k = g.magazinecatch;
    k.at = {94, 7, std::nullopt};
    k.sprite = frameSheet(91, 92, 2, true, 500);
    host::MagazineCatch pressed;
    pressed.is_sprite = true;
    k.mech = pressed;
    k.info->hint_offset_x = 30;
    k.info->hint_offset_y = 5;
}

void ddmk18Body(SecondTuningRifle& g) {
    for (const char* category : {"mounter", "gastube", "triggerguard", "extention"})
        g.body.erase(category);
    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {140, -64, std::nullopt};
    upper.rails = host::Strings{"top,-120,80,-37"};
    upper.info->custom_offset_x = 20;
    upper.info->custom_offset_y = -50;
    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {165, -14, std::nullopt};
    lower.info->custom_offset_x = -50;
    lower.info->custom_offset_y = 20;
    PartSpec& hg = g.body.at("handguard");
    hg.at = {25, -69, std::nullopt};
    hg.rails = host::Strings{"top,-445,-4,-32"};
    hg.infoLessItemOffsets = false;
    hg.touch = "handguard";
    hg.info->custom_offset_x = -125;
    PartSpec& side = g.body.at("siderail");
    side.at = {-346, -61, std::nullopt};
    side.info->custom_offset_x = 30;
    side.info->custom_offset_y = -30;
    PartSpec& bottom = g.body.at("bottomrail");
    bottom.at = {-346, -29, std::nullopt};
    bottom.finish = Finish::ShadowThenOption;
    bottom.info->custom_offset_x = 120;
    PartSpec& grip = g.body.at("grip");
    grip.at = {208, -20, std::nullopt};
    grip.sub.reset();
    grip.itemOffsetX = grip.itemOffsetY = true;
    grip.touch = "grip";
    PartSpec& fs = g.body.at("frontsight");
    fs.at = {-273, -65, std::nullopt};
    fs.infoLessItemOffsets = false;
    fs.patterns = false;
    fs.touch = "frontsight";
    fs.info->custom_offset_x = 50;
    fs.info->custom_offset_y = -100;
    g.body["deltaring"] = framePart("deltaring", 8, -60, Finish::ShadowOnly,
                                    partInfo("デルタリング", "Delta ring", -20, -30, false));
}

// A telescopic stock with a drawn body and a butt of five frames, one above another, that slides
// 100 back in steps of 5.
void ddmk18Stock(SecondTuningRifle& g) {
    host::StockParams& s = g.stock;
    s.x = 310;
    s.y = -56;
    s.stock_sprite_width = 189;
    s.stock_sprite_height = 44;
    s.stock_shadow_sprite_width = 121;
    s.stock_shadow_sprite_height = 50;
    s.butt_sprite_width = 273;
    s.butt_sprite_height = 192;
    s.butt_offsetY = 68;
    s.butt_touch_width = 250;
    s.butt_touch_height = 180;
    s.butt_touch_offsetX = 132;
    s.butt_touch_offsetY = -5;
    s.butt_distanceX = 100;
    s.butt_shadow_sprite_width = 161;
    s.butt_shadow_sprite_height = 122;
    g.stockInfo.custom_offset_x = 110;
    g.stockInfo.custom_offset_y = -10;
}

// gau5aasdw's order without the parts ddmk18 lacks; the delta ring's shadow after the grip's and
// the ring over the barrel group; the stock's body under its butt; the front sight over the
// rails and hand guard; every slot over the hand guard in slot order.
RestackOrder ddmk18Restack() {
    RestackOrder o = gau5aasdwRestack();
    for (const char* name :
         {"extention_shadow", "triggerguard_shadow", "mounter_shadow", "gastube", "extention",
          "mounter", "triggerguard", "grip_sub", "stock_butt", "frontsight"})
        removeEntry(o, name);
    insertAfter(o, "grip_shadow", {raise("deltaring_shadow")});
    insertAfter(o, "barrelGroup", {raise("deltaring")});
    insertAfter(o, "stock", {withLayers("stock_butt")});
    insertAfter(o, "siderail", {raise("frontsight")});
    auto under = std::find_if(o.begin(), o.end(), [](const RestackEntry& e) {
        return e.kind == RestackEntry::Kind::SlotUnder;
    });
    if (under != o.end()) *under = slots();
    return o;
}

}  // namespace

SecondTuningRifle ddmk18() {
    SecondTuningRifle g = gau5aasdw();
    g.gun_id = "ddmk18";
    ddmk18Lists(g);
    ddmk18Action(g);
    ddmk18FireControl(g);
    ddmk18Magazine(g);
    ddmk18Body(g);
    ddmk18Stock(g);
    g.restack = ddmk18Restack();
    return g;
}

GUNSIM_REGISTER_GUN("ddmk18", "second_tuning", [] { return secondTuningLayout(ddmk18()); });

}  // namespace layouts
