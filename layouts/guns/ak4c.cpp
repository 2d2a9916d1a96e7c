// ak4c: the railed rifle of the roller-delayed family. Against the template: no reinforcement
// cover but a side rail and an under rail, a top rail on the upper receiver, a front sight with
// colour-pattern layers, most parts further back on a barrel line 3 higher, the hand guard,
// mounter and front sight at fixed places whatever part is fitted, a lever whose fire positions
// both turn it the other way, a shorter catch throw, a column that leans more, and a tactical
// stock with a butt that slides out in three stops while its lever is held. It has no stock
// tail.
#include <algorithm>

#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

void ak4cLists(RollerDelayedRifle& g) {
    auto& list = g.createPartsList;
    auto cover = std::find(list.begin(), list.end(), "cover");
    list.insert(list.erase(cover), {"siderail", "bottomrail"});

    g.transPartsList = {{"barrel", 0.5},        {"stock", 0.5},       {"handguard", 0.4},
                        {"receiverinner", 0.4}, {"cockingtube", 0.4}, {"mounter", 0.4},
                        {"siderail", 0.4},      {"bottomrail", 0.4},  {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "frontsight", "stock", "muzzle", "cockingtube"});
    g.loadmag.slide_insert_y = g.loadmag.end_insert_y = -15;
}

void ak4cOperating(RollerDelayedRifle& g) {
    // The bolt stands 40 further back; its cocker and handle keep their distances from it.
    g.bolt.at = {-57 + 40, -74, std::nullopt};

    g.trigger.at = {188, 38, std::nullopt};
    g.trigger.marker = {187, -6};

    SelectorSpec& s = g.selector;
    s.anchor = {0.285, 0.659};
    s.at = {205, -10, std::nullopt};
    auto& p = s.selector.positions;
    p[1].degree = 45;
    p[1].is_x_reverse = p[2].is_x_reverse = true;

    g.magazinecatch.at = {118, 9, std::nullopt};
    std::get<host::MagazineCatch>(g.magazinecatch.mech).end_degree = 23;

    MagazineSpec& m = g.magazine;
    m.dx = 13;
    m.dy = -47;
    m.column.ammo_start_x = 54;
    m.column.ammo_start_y = 11;
    m.column.step_x = -0.25;
}

void ak4cFurniture(RollerDelayedRifle& g) {
    g.barrel.at = {-1, -55, std::nullopt};
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = -55;
    g.muzzle.dy = -55;

    auto& body = g.body;
    body.erase("cover");
    PartSpec& upper = body.at("receiverupper");
    upper.at = {148, -50, std::nullopt};
    upper.rails = host::Strings{"top,-120,75,-51"};
    upper.info->custom_offset_x = -30;
    upper.info->custom_offset_y = -50;
    PartSpec& lower = body.at("receiverlower");
    lower.at = {220, 41, std::nullopt};
    lower.info->custom_offset_y = -60;
    // The hand guard, mounter and front sight stand in one place whatever part is fitted.
    PartSpec& handguard = body.at("handguard");
    handguard.at = {-209, -61, std::nullopt};
    handguard.itemOffsetX = handguard.itemOffsetY = false;
    handguard.info->custom_offset_x = -30;
    PartSpec& mounter = body.at("mounter");
    mounter.at = {0, 0, std::nullopt};
    mounter.itemOffsetX = mounter.itemOffsetY = false;
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false);
    PartSpec& frontsight = body.at("frontsight");
    frontsight.at = {-393, -85, std::nullopt};
    frontsight.itemOffsetX = frontsight.itemOffsetY = false;
    frontsight.patterns = true;
    frontsight.info->custom_offset_x = 0;
    frontsight.info->custom_offset_y = -50;
    body.at("cockingtube").at = {-190, -81, std::nullopt};
    body.at("takedownlever").at = {107, -9, std::nullopt};
    body.at("grip").at = {204, -15, std::nullopt};

    body["siderail"] = framePart("siderail", -125, -57, Finish::OptionOnly,
                                 partInfo("サイドレイル", "Side rail", 70, 20, true));
    body["bottomrail"] = framePart("bottomrail", -140, -26, Finish::ShadowThenOption,
                                   partInfo("アンダーレイル", "Under rail", 0, 60, true));
}

// A body and a butt that slides 95 rearwards over three stops while the five-frame lever under
// the body is held, and a cheek piece on top that stays.
void ak4cStock(RollerDelayedRifle& g) {
    host::StockParams& s = g.stock;
    s.type = "tactical";
    s.x = 276;
    s.y = -52;
    s.stock_sprite_width = 268;
    s.stock_sprite_height = 84;
    s.stock_shadow_sprite_width = 160;
    s.stock_shadow_sprite_height = 69;
    s.butt_sprite_num = 1;
    s.butt_sprite_width = 176;
    s.butt_sprite_height = 144;
    s.butt_sprite_layout = "horizontal";
    s.butt_sprite_cols = s.butt_sprite_rows = 1;
    s.butt_offsetX = 107;
    s.butt_offsetY = 35;
    s.butt_touch_width = 176;
    s.butt_touch_height = 144;
    s.butt_touch_offsetX = 90;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 95;
    s.butt_distanceY = 0;
    s.butt_step = 3;
    s.butt_shadow_sprite_width = 113;
    s.butt_shadow_sprite_height = 96;
    host::StockPiece cheek;
    cheek.sprite_num = 1;
    cheek.sprite_width = 170;
    cheek.sprite_height = 36;
    cheek.sprite_cols = cheek.sprite_rows = 1;
    cheek.offsetX = 75;
    cheek.offsetY = -16;
    cheek.touch_width = cheek.touch_height = 0;
    cheek.touch_offsetX = cheek.touch_offsetY = 0;
    cheek.distanceX = cheek.distanceY = 0;
    cheek.anchorX = cheek.anchorY = 0.5;
    cheek.end_degree = 0;
    cheek.step = 1;
    s.cheek = cheek;
    s.lever_sprite_num = 5;
    s.lever_sprite_width = 22;
    s.lever_sprite_height = 42;
    s.lever_sprite_layout = "horizontal";
    s.lever_sprite_cols = 5;
    s.lever_sprite_rows = 1;
    s.lever_offsetX = 55;
    s.lever_offsetY = 43;
    s.lever_marginX = 0;
    s.lever_distanceY = 0;
    // One label for every stock: no stock is raised again or labelled nearer.
    g.stockInfo = partInfo("バットストック", "Butt stock", 150, 0, true);
    std::erase_if(g.offsetRules, [](const OffsetRule& r) { return r.category == "stock"; });
}

// The front sight's layers right over it, no cover, the rails over the hand guard, and no stock
// tail.
void ak4cRestack(RollerDelayedRifle& g) {
    RestackOrder& o = g.restack;
    removeEntry(o, "frontsight");
    insertAfter(o, "cockingtube", {withLayers("frontsight")});
    removeEntry(o, "cover");
    insertAfter(o, "handguard", {raise("bottomrail"), raise("siderail")});
    std::erase_if(o, [](const RestackEntry& e) { return e.kind == RestackEntry::Kind::IfFitted; });
}

}  // namespace

RollerDelayedRifle ak4c() {
    RollerDelayedRifle g = g3a3();
    g.gun_id = "ak4c";
    ak4cLists(g);
    ak4cOperating(g);
    ak4cFurniture(g);
    ak4cStock(g);
    ak4cRestack(g);
    return g;
}

GUNSIM_REGISTER_GUN("ak4c", "roller_delayed", [] { return rollerDelayedLayout(ak4c()); });

}  // namespace layouts
