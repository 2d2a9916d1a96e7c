// aks74u: the short carbine of the small-calibre rifle (ak74), with a folding stock. Against
// ak74: a still slower bolt, a short unrailed barrel turning about a point ahead of its rear
// end, an exposed gas tube, a short hand guard and cover, a front sight close in, a plain rear
// sight with no base, a 20-frame folding stock, case smoke behind the gun, and a charging
// handle that is not exchanged.
#include <algorithm>

#include "layouts/families/rotating_bolt/rotating_bolt.hpp"
#include "layouts/registry.hpp"

namespace layouts {

RotatingBoltRifle aks74u() {
    RotatingBoltRifle g = ak74();
    g.gun_id = "aks74u";
    auto& parts = g.createPartsList;
    parts.insert(std::find(parts.begin(), parts.end(), "barrel") + 1, "gastube");
    std::erase(parts, "rearsight_base");
    auto& trans = g.transPartsList;
    auto magwellRow = std::find_if(trans.begin(), trans.end(),
                                   [](const TransRow& r) { return r.name == "magwell"; });
    trans.insert(magwellRow + 1, {"gastube", 0.3});

    std::get<host::BoltTravel>(g.bolt.mech).close_speed = 55;
    g.cockhandle.info->is_custom = false;

    g.barrel.at = {-44, -72, std::nullopt};
    g.barrel.rails.reset();
    g.barrel.points.insert_y = -72;
    g.barrel.points.firepoint_y = -72;
    g.barrel.markerDx = -60;
    g.barrel.info.custom_offset_x = -170;
    g.barrel.info.custom_offset_y = 120;
    g.magazinecatch.at = {80, -13, std::nullopt};
    g.selector.at = {176, -68, std::nullopt};
    g.muzzle.dy = -72;

    // The small-calibre magazine sits four lower.
    g.magazine.dy = -74;

    auto& body = g.body;
    body.at("handguard").at = {-142, -60, std::nullopt};
    body.at("handguard").anchor.reset();
    body.at("magwell").at = {34, -12, std::nullopt};
    body.at("receiverupper").at = {100, -102, std::nullopt};
    body.at("receiverinner").at = {87, -105, std::nullopt};
    body.at("receiverlower").at = {77, -66, std::nullopt};
    body.at("cover").at = {-154, -108, std::nullopt};
    body.at("mounter").at = {125, -80, std::nullopt};
    body.at("grip").at = {160, -36, std::nullopt};
    body.at("frontsight").at = {-243, -101, std::nullopt};
    body.at("frontsight").anchor.reset();
    auto label = [&](const char* category, double x, double y) {
        body.at(category).info->custom_offset_x = x;
        body.at(category).info->custom_offset_y = y;
    };
    label("handguard", 0, 40);
    label("magwell", 0, 40);
    label("receiverupper", 100, -20);
    label("mounter", -20, -120);
    label("grip", 100, 70);
    label("frontsight", -25, -50);

    // A fixed rear sight: a plain image with a shadow, no steps and no touch, on no base.
    body.erase("rearsight_base");
    PartSpec& rearsight = body.at("rearsight");
    rearsight.at = {6, -129, std::nullopt};
    rearsight.anchor.reset();
    rearsight.touch.reset();
    rearsight.mech = {};
    rearsight.placed = nullptr;
    rearsight.finish = Finish::ShadowThenOption;
    rearsight.info = host::PartInfo{};
    rearsight.info->name_jp = "リアサイト";
    rearsight.info->name_en = "Rear sight";
    rearsight.info->is_custom = true;

    // The gas tube shows between the short hand guard and the receiver.
    PartSpec gastube;
    gastube.category = "gastube";
    gastube.at = {-148, -100, std::nullopt};
    gastube.finish = Finish::OptionOnly;
    gastube.info = host::PartInfo{};
    gastube.info->name_jp = "ガスチューブ";
    gastube.info->name_en = "gastube";
    body["gastube"] = gastube;

    host::StockParams& s = g.stock;
    s.type = "folding";
    s.x = -51;
    s.y = -21;
    s.stock_sprite_num = 20;
    s.stock_sprite_width = 590;
    s.stock_sprite_height = 140;
    s.stock_sprite_cols = 3;
    s.stock_sprite_rows = 7;
    s.stock_touch_width = 70;
    s.stock_touch_height = 100;
    s.stock_touch_offsetX = 300;
    s.stock_touch_offsetY = -25;
    s.stock_shadow_sprite_width = 295;
    s.stock_shadow_sprite_height = 70;
    g.stockInfo.custom_offset_x = 500;
    g.stockInfo.custom_offset_y = 0;

    // With the rear sight "rearsight02" or a variant of it fitted, the slots are raised again
    // above the charging handle and the rear sight.
    RestackShape shape;
    shape.stock = RestackShape::StockBlock::AfterInsertRounds;
    shape.stockClosed = shape.selectorAfterHandguard = true;
    shape.gastube = true;
    shape.rearsightBase = false;
    shape.slotsAboveRearSight = "rearsight02";
    g.restack = rotatingBoltRestack(shape);
    g.offsetRules = {
        {"mounter", -20, -120, {{{"mounter02", "mounter03"}, -20, -70}}, true},
        {"stock",
         500,
         std::nullopt,
         {{{"stock02"}, 200, std::nullopt},
          {{"stock03"}, 180, std::nullopt},
          {{"stock04"}, 180, std::nullopt}}},
    };

    g.effects.caseSmokeLayer = "gunFar";
    return g;
}

GUNSIM_REGISTER_GUN("aks74u", "rotating_bolt", [] { return rotatingBoltLayout(aks74u()); });

}  // namespace layouts
