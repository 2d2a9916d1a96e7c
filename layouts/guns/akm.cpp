// akm: the modernised rifle of the family, the template's mechanism with a lower barrel and a
// railed barrel underside, the trigger a little forward, the hand guard and gas tube cover
// moved by their item offsets, a smaller stock stacked early, and a still grenade round.
#include "layouts/families/rotating_bolt/rotating_bolt.hpp"
#include "layouts/registry.hpp"

namespace layouts {

RotatingBoltRifle akm() {
    RotatingBoltRifle g = laterRifle();
    g.gun_id = "akm";

    g.barrel.at = {-12, -85, std::nullopt};
    g.barrel.rails = host::Strings{"bottom,-440,-305,15"};
    g.barrel.points.insert_y = -70;
    g.barrel.points.firepoint_y = -71;
    g.trigger.at = {153, 5, std::nullopt};
    g.trigger.marker = {135, -44};
    g.muzzle.dy = -71;

    g.body.at("handguard").at = {-72, -62, std::nullopt};
    g.body.at("magwell").at = {25, -11, std::nullopt};
    g.body.at("receiverupper").at = {82, -98, std::nullopt};
    g.body.at("cover").at = {-198, -107, std::nullopt};
    g.body.at("mounter").at = {90, -76, std::nullopt};
    g.body.at("grip").at = {150, -33, std::nullopt};
    g.body.at("frontsight").at = {-517, -94, std::nullopt};
    g.body.at("rearsight_base").at = {-93, -129, std::nullopt};
    // The hand guard and the cover follow their items' offsets.
    // The rear sight sits two higher; its travel is the template's.
    PartSpec& rearsight = g.body.at("rearsight");
    rearsight.at.dy = -137;
    std::get<host::RearSightSteps>(rearsight.mech).start_y = -137;

    host::StockParams& s = g.stock;
    s.x = 214;
    s.y = -8;
    s.stock_sprite_width = 337;
    s.stock_sprite_height = 148;
    s.stock_shadow_sprite_width = 193;
    s.stock_shadow_sprite_height = 97;

    return g;
}

GUNSIM_REGISTER_GUN("akm", "rotating_bolt", [] { return rotatingBoltLayout(akm()); });

}  // namespace layouts
