// ak74: the small-calibre rifle of the family. Against the template: a slower-closing bolt
// with the cocker and handle riding higher, a railed barrel underside, a trigger set back and
// up, a slimmer magazine whose item offsets move it while its round column stays put, the hand
// guard and gas tube cover moved by their item offsets, a shorter-stepped rear sight, a
// smaller stock stacked early, and a still grenade round.
#include "layouts/families/rotating_bolt/rotating_bolt.hpp"
#include "layouts/registry.hpp"

namespace layouts {

RotatingBoltRifle ak74() {
    RotatingBoltRifle g = laterRifle();
    g.gun_id = "ak74";

    std::get<host::BoltTravel>(g.bolt.mech).close_speed = 60;
    g.cocker.dy = -5;
    g.cocker.groupOffsetY = 0;
    g.cockhandle.at.dy = -17;

    g.barrel.rails = host::Strings{"bottom,-448,-313,15"};
    g.barrel.points.firepoint_y = -70;
    g.trigger.at = {159, -2, std::nullopt};
    g.magazinecatch.at = {80, -15, std::nullopt};
    g.selector.at = {176, -66, std::nullopt};
    g.muzzle.dy = -70;

    // The magazine is placed by its top-left corner plus the item's offsets; the first round
    // is measured from the magazine and keeps its place whatever the offsets.
    MagazineSpec& m = g.magazine;
    m.dx = -81;
    m.dy = -70;
    m.itemOffsets = true;
    m.startFromPart = true;
    m.startKeepsPlace = true;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 111;
    c.ammo_start_y = 10;
    c.step_x = -0.7;
    c.step_y = 5.5;
    c.step_degree = 0.7;
    c.step_double_per = 2;
    c.curve_point1 = 11;
    c.add_x1 = -1.1;
    c.add_y1 = 0.5;
    c.add_degree1 = 0.05;
    c.curve_point2 = 25;
    c.add_x2 = -2.3;
    c.add_y2 = 0.6;
    c.add_degree2 = 0;
    c.curve_point3 = 30;
    c.add_x3 = -4.3;
    c.add_y3 = 0.6;
    c.add_degree3 = 0.4;
    c.ammo_width = 69;
    c.ammo_height = 14;

    g.body.at("handguard").at = {-51, -60, std::nullopt};
    g.body.at("magwell").at = {30, -11, std::nullopt};
    g.body.at("receiverupper").at = {100, -100, std::nullopt};
    g.body.at("receiverinner").at = {87, -105, std::nullopt};
    g.body.at("receiverlower").at = {62, -62, std::nullopt};
    g.body.at("cover").at = {-203, -106, std::nullopt};
    g.body.at("mounter").at = {90, -80, std::nullopt};
    g.body.at("grip").at = {160, -34, std::nullopt};
    g.body.at("frontsight").at = {-509, -88, std::nullopt};
    g.body.at("magwell").info->custom_offset_x = -20;
    g.body.at("grip").info->custom_offset_x = 100;
    g.body.at("grip").info->custom_offset_y = 70;
    // The rear sight starts further back, so each of its steps is 2 wide, and it drops sooner.
    PartSpec& rearsight = g.body.at("rearsight");
    rearsight.at.dx = -45;
    auto& steps = std::get<host::RearSightSteps>(rearsight.mech);
    steps.start_x = -45;
    steps.y_offset_array = {0, 0, -1, -1, -1, -1, -1, -1, -2, -2, -2, -2, -2, -2, -2};

    host::StockParams& s = g.stock;
    s.x = 219;
    s.y = -15;
    s.stock_sprite_width = 319;
    s.stock_sprite_height = 130;
    s.stock_shadow_sprite_width = 185;
    s.stock_shadow_sprite_height = 89;

    RestackShape shape;
    shape.stock = RestackShape::StockBlock::AfterInsertRounds;
    shape.stockClosed = shape.selectorAfterHandguard = true;
    g.restack = rotatingBoltRestack(shape);

    return g;
}

GUNSIM_REGISTER_GUN("ak74", "rotating_bolt", [] { return rotatingBoltLayout(ak74()); });

}  // namespace layouts
