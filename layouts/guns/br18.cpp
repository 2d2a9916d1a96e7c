// br18: the bullpup of the modular carbines. Against the template, everything stands in the
// bullpup order, muzzle to butt: the trigger, selector and turning catch ahead of the magazine,
// the hammer and the turning bolt release lever behind the chamber. The bolt hangs by its front
// edge; a cocker image and a five-frame swinging handle ride it. The ejection port has a cover
// that slides back along the receiver, and a bolt cover placed from it. There is no hand guard
// and no grip: a gas tube, an accessory mounter carrying the top rail and taking every
// accessory, a side rail, an under rail and an inner receiver stand in their place. The stock is
// a fixed cheek rest; thrown cases keep their size.
#include "layouts/families/modular_carbine/modular_carbine.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/swing_handle.hpp"

namespace layouts {

namespace {

void br18Lists(ModularCarbine& g) {
    g.createPartsList = {"bolt",          "barrel",        "gastube",       "muzzle",
                         "hammer",        "trigger",       "mounter",       "port",
                         "port2",         "siderail",      "bottomrail",    "cocker",
                         "receiverlower", "receiverupper", "receiverinner", "cockhandle",
                         "magazinecatch", "boltstop",      "stock",         "selector",
                         "magazine",      "accessory",     "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"stock", 0.5},   {"gastube", 0.3},
                        {"port", 0.4},          {"port2", 0.4},   {"siderail", 0.4},
                        {"bottomrail", 0.4},    {"mounter", 0.4}, {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "mounter", "port",
                                    "stock", "muzzle"});
    // A thrown case keeps its size all the way.
    g.cartridges.caseStartScale = g.cartridges.caseEndScale = 1;
}

// The bolt hangs to the right of its place, so every stop is measured from its front edge; the
// cocker image and the swinging handle ride it.
void br18Action(ModularCarbine& g) {
    g.bolt.at = {-255, -100, std::nullopt};
    g.bolt.anchor = engine::Point{0, 0.5};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 152;
    t.stop_x = 148;
    t.cock_end_x = 50;
    t.sound_x = 80;
    t.extract_x = 100;
    t.extract_x_offset = -200;
    t.extract_y_offset = 0;
    t.move_extract_time = 50;
    t.move_extract_offset_x = -200;
    t.move_extract_offset_y = 0;
    t.insert_x = 105;
    t.close_speed = 58;
    t.physics_force_x = -180;
    t.physics_force_y = 0;

    g.cocker = {63, 0, 0, 0, {1, 1}, {true, false}, std::nullopt, "cocker"};
    g.cocker.castsShadow = false;

    g.cockhandle =
        swingHandle(106, -14, 110, 110,
                    partInfo("チャージングハンドル", "Charging handle", 30, 30, false, 0, -10));

    // A lever behind the magazine turned 4 degrees to let a held-open bolt go.
    g.boltstop = turningStop(243, 17, -4);
    g.boltstop.anchor = engine::Point{0.18, 0.2};
    g.boltstop.info = partInfo("ボルトストップ", "Bolt Release Lever", -10, 0, false, 20, 15);
}

void br18Barrel(ModularCarbine& g) {
    BarrelSpec& b = g.barrel;
    b.at = {127, -89, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = 95;
    p.insert_y = -89;
    p.firepoint_x = -650;
    p.firepoint_y = -89;
    p.firepoint_trim_y = 20;
    b.info.custom_offset_x = -500;
    b.info.custom_offset_y = 30;
    g.muzzle.dy = -89;
    g.muzzle.info.custom_offset_x = -40;
    g.muzzle.info.custom_offset_y = 0;
}

void br18FireControl(ModularCarbine& g) {
    g.hammer.at = {168, -23, std::nullopt};
    g.hammer.anchor = engine::Point{0.33, 0.82};
    g.hammer.mech = host::Hammer{0, 10, 63, 65, 13, false};

    g.trigger.at = {-90, -10, std::nullopt};
    g.trigger.marker = {-71, -50};
    g.trigger.info.hint_offset_x = 10;
    g.trigger.info.hint_offset_y = 5;

    // Safe at -135, single at -45, full at 0: the lever turns the other way from the
    // template's, so each position's drag reads reversed in y as well.
    SelectorSpec& s = g.selector;
    s.anchor = {0.68, 0.46};
    s.at = {-28, -50, std::nullopt};
    auto& p = s.selector.positions;
    p[0].degree = -135;
    p[1].degree = -45;
    p[1].is_y_plus_reverse = true;
    p[2].degree = 0;
    p[2].is_y_reverse = true;

    g.magazinecatch.at = {7, -55, std::nullopt};
    g.magazinecatch.anchor = engine::Point{0.18, 0.2812};
    g.magazinecatch.type = "rotate";
    host::MagazineCatch c;
    c.start_degree = 0;
    c.release_degree = 15;
    c.end_degree = 15;
    g.magazinecatch.mech = c;
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 20, 6);
}

void br18Magazine(ModularCarbine& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 83;
    m.dy = -87;
    host::MagazineColumn& c = m.column;
    c.ammo_width = 95;
    c.ammo_height = 14;
    // Round 1 at magazine + (108, 12).
    c.ammo_start_x = 191;
    c.ammo_start_y = -75;
    c.step_x = -0.3;
    c.step_y = 5.5;
    c.step_degree = 0.2;
    c.curve_point1 = 10;
    c.add_x1 = -0.9;
    c.add_y1 = 0.6;
    c.add_degree1 = 0.7;
    c.curve_point2 = 20;
    c.add_x2 = -1.5;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.4;
    c.recoil_degree = 0.2;
    c.recoil_back = 10;
    c.change_start_degree = 1;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    m.info.custom_offset_x = 70;
    m.info.custom_offset_y = 160;
}

// A sliding port cover: built at its start, it slides `travel` toward the butt.
PartSpec slidingPortCover(double dx, double dy, double travel, host::PartInfo info) {
    PartSpec s = framePart("port", dx, dy, Finish::ShadowThenOption, std::move(info), true);
    s.type = "slide";
    s.touch = "port";
    s.placed = [travel](Build&, engine::DisplayObject& part) {
        host::record(part).mech = host::SlidingPortCover{part.x, part.x + travel};
    };
    return s;
}

void br18Body(ModularCarbine& g) {
    g.body.erase("handguard");
    g.body.erase("grip");

    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {-134, -95, std::nullopt};
    upper.rails.reset();
    upper.info = partInfo("アッパーレシーバー", "Upper receiver", 150, -20, true);
    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {164, 6, std::nullopt};
    lower.finish = Finish::ShadowThenOption;
    lower.info = partInfo("ロワーレシーバー", "Lower receiver", 100, -20, true);

    PartSpec mounter =
        framePart("mounter", -97, -142, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", -10, -40, true), true);
    mounter.rails = host::Strings{"top,-190,180,-3"};
    g.body["mounter"] = mounter;
    PartSpec bottomrail = framePart("bottomrail", -260, -57, Finish::ShadowThenOption,
                                    partInfo("アンダーレイル", "Under rail", 0, 40, true));
    bottomrail.rails = host::Strings{"bottom,-102,100,10"};
    g.body["bottomrail"] = bottomrail;
    g.body["gastube"] = framePart("gastube", -262, -88, Finish::OptionOnly,
                                  partInfo("ガスチューブ", "gastube", 0, 0, false));
    g.body["siderail"] = framePart("siderail", -245, -88, Finish::OptionOnly,
                                   partInfo("サイドレイル", "Side rail", 0, -20, true));
    g.body["receiverinner"] = framePart("receiverinner", -42, -81, Finish::Neither);

    g.body["port"] = slidingPortCover(
        200, -111, 90, partInfo("ポートカバー", "Port cover", -30, -10, true, -40, 0));
    // The bolt cover stands where the port cover stands when it is built.
    PartSpec port2 = framePart("port2", -85, -9, Finish::Neither,
                               partInfo("ボルトカバー", "Bolt cover", 0, 0, false));
    port2.at.from = "port";
    port2.storeOffsets = true;
    g.body["port2"] = port2;
}

// A fixed cheek rest of one 211 by 74 image, nothing sliding on it.
void br18Stock(ModularCarbine& g) {
    host::StockParams& s = g.stock;
    s.type = "fixed";
    s.x = 264;
    s.y = -99;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 211;
    s.stock_sprite_height = 74;
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_touch_width = s.stock_touch_height = 0;
    s.stock_touch_offsetX = s.stock_touch_offsetY = 0;
    s.stock_shadow_sprite_width = 128;
    s.stock_shadow_sprite_height = 62;
    s.butt_sprite_num = 0;
    s.butt_sprite_width = s.butt_sprite_height = 0;
    s.butt_sprite_cols = s.butt_sprite_rows = 0;
    s.butt_touch_width = s.butt_touch_height = 0;
    s.butt_touch_offsetX = s.butt_touch_offsetY = 0;
    s.butt_distanceX = 0;
    s.butt_step = 0;
    s.butt_shadow_sprite_width = s.butt_shadow_sprite_height = 0;
    g.stockInfo = partInfo("チークレスト", "Cheek rest", 100, -30, true);

    g.accessory.mountCategory = "mounter";
    g.accessory.raisesPopup2 = true;
}

RestackOrder br18Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "receiverupper_shadow",
                 "cockhandle_shadow", "bottomrail_shadow", "port_shadow", "mounter_shadow",
                 "receiverlower_shadow", "magazine_shadow", "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "magazineGroup", "receiverinner"});
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    o.push_back(raise("bolt"));
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "gastube", "cocker", "cockerGroup", "hammer", "trigger",
                 "trigger_center", "triggerGroup", "boltstop", "port2"});
    for (const char* n : {"receiverupper", "mounter"}) o.push_back(withLayers(n));
    o.push_back(raise("bottomrail"));
    for (const char* n : {"receiverlower", "port"}) o.push_back(withLayers(n));
    raiseAll(o, {"stock_closed", "stock_opened"});
    for (const char* n : {"stock", "stock_butt", "stock_cheek"}) o.push_back(withLayers(n));
    raiseAll(o, {"magazinecatch", "siderail", "selector"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o,
             {"stock_touch", "stock_butt_touch", "stock_cheek_touch", "cockhandle", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace

ModularCarbine br18() {
    ModularCarbine g = arx160();
    g.gun_id = "br18";
    br18Lists(g);
    br18Action(g);
    br18Barrel(g);
    br18FireControl(g);
    br18Magazine(g);
    br18Body(g);
    br18Stock(g);
    g.restack = br18Restack();
    return g;
}

GUNSIM_REGISTER_GUN("br18", "modular_carbine", [] { return modularCarbineLayout(br18()); });

}  // namespace layouts
