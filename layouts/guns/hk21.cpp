// hk21: the belt-fed machine gun of the roller-delayed family. Against the template: the belt and
// its can in the magazine's place, a link shed beside each case, an image-less push catch over
// the can that drops can and belt, a bolt running further back, the handle further forward with
// its lock-up frames, the barrel line 10 lower with the barrel group turning about the barrel's
// rear end, no takedown lever or cocking tube but a unit, side rail and bottom rail, a plain hand
// guard, the bipod far forward folding the other way and stacked in front of everything, other
// selector angles, and no stock tail.
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// The belt and can: the can hangs by the middle of its top edge at (22, -36) from the centre,
// round 1 lies 1 behind and 14 below that point and the ready round on it; the can's item
// offsets move it, and round 1 once with it, against them; the can shows ten of the belt's rounds.
BeltSpec hk21Belt() {
    BeltSpec b;
    b.anchor = {0.5, 0};
    b.groupAnchor = {0.5, 0};
    b.dx = 22;
    b.dy = -36;
    b.startDx = 1;
    b.startDy = 14;
    b.readyDy = 0;
    b.readyDegree = 4;
    b.ammoWidth = 100;
    b.ammoHeight = 18;
    b.itemOffsetSign = -1;
    b.maxBoxShowNum = 10;
    b.info = partInfo("ベルトリンク弾帯 & 弾薬箱", "Ammo belt & Ammo can", 0, 200, true);
    return b;
}

void hk21Lists(RollerDelayedRifle& g) {
    g.createPartsList = {
        "bolt",          "barrel",        "frontsight", "muzzle",   "hammer",     "trigger",
        "mounter",       "cover",         "unit",       "cocker",   "handguard",  "receiverlower",
        "receiverupper", "receiverinner", "cockhandle", "siderail", "bottomrail", "magazinecatch",
        "boltstop",      "stock",         "selector",   "grip",     "magazine",   "bipod",
        "accessory",     "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"stock", 0.5},         {"handguard", 0.4},
                        {"unit", 0.4},          {"cover", 0.4},         {"receiverinner", 0.4},
                        {"mounter", 0.4},       {"siderail", 0.4},      {"bottomrail", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"barrel", "receiverupper", "receiverlower", "grip", "stock", "muzzle"});
    // The links wait behind the gun, in front of the cases.
    g.effects.beltLinkLayer = "gunFar";
    g.cartridges.beltlinks = BeltLinks{};
    g.loadmag = beltLoadmag();
    g.belt = hk21Belt();
}

void hk21Action(RollerDelayedRifle& g) {
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 141 + 64;
    t.extract_x = 85 + 40;
    t.insert_x = 130 + 40;
    t.physics_force_y = -150;
    t.extract_x_offset = 0;
    t.extract_y_offset = 0;
    t.beltlink_x_offset = 25;
    t.beltlink_y_offset = -22;

    g.cockhandle.at.dx = -285;
    g.cockhandle.at.dy = -23;
    auto& handle = std::get<host::ChargingHandle>(g.cockhandle.mech);
    handle.cockup_return_max_sprite_no = 5;
    handle.cockup_max_sprite_no = 10;

    g.selector.selector.positions[0].degree = 18;
    g.selector.selector.positions[2].degree = 125;

    // The catch is an invisible area over the can that takes the press itself.
    PartSpec& c = g.magazinecatch;
    c.at = {25, 15, std::nullopt};
    c.noImage = true;
    c.noImageWidth = 80;
    c.noImageHeight = 100;
    c.noImageColor = {0, 1, 0, 0.01f};
    c.type = "push";
    c.anchor.reset();
    host::MagazineCatch m;
    m.is_force_open = true;
    c.mech = m;
    g.magazinecatchTouch.reset();

    g.boltstop.info->name_en = "Bolt stop";
}

void hk21Body(RollerDelayedRifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-62, -48, std::nullopt};
    b.points.insert_x = -68;
    b.points.insert_y = -48;
    b.points.firepoint_x = -650;
    b.points.firepoint_y = -48;
    // The barrel group turns about the barrel's own rear end.
    b.markerDx = -62;
    g.muzzle.dy = -48;
    g.muzzle.info.custom_offset_x = -20;

    g.body.erase("takedownlever");
    g.body.erase("cockingtube");
    g.body.at("receiverupper").at = {-88, -45, std::nullopt};
    g.body.at("receiverinner").at = {0, 0, "receiverupper"};
    PartSpec& hg = g.body.at("handguard");
    hg.itemOffsetX = hg.itemOffsetY = false;
    hg.patterns = false;
    hg.info = partInfo("ハンドガード", "Handguard", 0, 0, false);
    g.body.at("cover").at = {22, 0, std::nullopt};
    g.body["unit"] = framePart("unit", 22, 0, Finish::OptionOnly,
                               partInfo("レインフォースメント", "Reinforcement", -60, 0, false));
    g.body["siderail"] = framePart("siderail", -300, -49, Finish::OptionOnly,
                                   partInfo("サイドレイル", "Side rail", 0, -20, true));
    g.body["bottomrail"] = framePart("bottomrail", -291, -17, Finish::ShadowThenOption,
                                     partInfo("ロワーレイル", "Lower rail", 0, 30, true));
    PartSpec& fs = g.body.at("frontsight");
    fs.at = {-423, -100, std::nullopt};
    fs.info->custom_offset_x = 10;
    fs.info->custom_offset_y = -60;
    g.body.at("grip").at = {162, -14, std::nullopt};

    host::StockParams& s = g.stock;
    s.x = 236;
    s.y = -11;
    s.stock_sprite_width = 341;
    s.stock_sprite_height = 173;
    s.stock_shadow_sprite_height = 112;
    // No stock tail: every stock keeps the label its branch gives it.
    g.offsetRules.clear();
}

// Far forward under the barrel, folding forwards: every leg hangs from one point beside the
// body, the far upper section one further back, the spring on the body itself.
void hk21Bipod(RollerDelayedRifle& g) {
    BuiltInBipodSpec& b = g.bipod;
    b.dx = -421;
    b.dy = -6;
    b.footDx = -1;
    b.footDy = -3;
    b.farFootDx = 2;
    b.footAnchor = b.farFootAnchor = {0.04, 0.5};
    b.foot2AnchorY = 0.5;
    b.farFoot2AnchorX = 0.04;
    b.farFoot2AnchorY = 0.5;
    b.footType = "rotation_left";
    b.fold = {0, 92};
    b.extension = {0.04, 0.04};
    b.springAnchor = {0.5, 0.5};
    b.springFromBody.reset();
    b.springAtBody = true;
    // Built at the folded length the bipod's action draws it at, so that a bipod fitted anew
    // stands as the one built with the gun.
    b.springFoldedLength = true;
    b.info = partInfo("バイポッド", "Bipod", 20, 20, true);
}

// Back to front; the belt and can lie in front of the body and behind the cover, the catch, the
// accessories and the handle, and the bipod comes last of all.
RestackOrder hk21Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "receiverupper_shadow", "handguard_shadow",
                 "bottomrail_shadow", "cockhandle_shadow", "mounter_shadow", "receiverlower_shadow",
                 "magazine_shadow", "grip_shadow", "stock_shadow", "stock_butt_shadow",
                 "frontsight_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"receiverinner", "bolt"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"cocker", "cockerGroup", "hammer", "trigger", "trigger_center", "triggerGroup",
                 "frontsight", "bottomrail"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(raise("siderail"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"stock_closed", "stock_opened"});
    for (const char* n : {"stock", "stock_butt", "stock_cheek"}) o.push_back(withLayers(n));
    raiseAll(o, {"unit", "handguard", "boltstop"});
    o.push_back(withLayers("grip"));
    raiseAll(o,
             {"trigger_touch", "selector", "mounter", "magazineGroup", "cover", "magazinecatch"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o,
             {"stock_touch", "stock_butt_touch", "stock_cheek_touch", "cockhandle", "firepoint"});
    o.push_back(slotLights());
    raiseAll(o, {"bipod_foot_far2", "bipod_foot_far", "bipod", "bipod_foot2", "bipod_foot",
                 "bipod_spring"});
    return o;
}

}  // namespace

RollerDelayedRifle hk21() {
    RollerDelayedRifle g = g3a3();
    g.gun_id = "hk21";
    hk21Lists(g);
    hk21Action(g);
    hk21Body(g);
    hk21Bipod(g);
    g.restack = hk21Restack();
    return g;
}

GUNSIM_REGISTER_GUN("hk21", "roller_delayed", [] { return rollerDelayedLayout(hk21()); });

}  // namespace layouts
