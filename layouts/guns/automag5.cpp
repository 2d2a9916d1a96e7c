// automag5: automag3 in a larger calibre. Against automag3: the slide a little further back
// with a longer, harder travel, the bushing and plug at their own offsets, the second slide
// image, sights, hammer and lever a little further back, a shorter barrel, and larger rounds
// further apart in the magazine.
#include "layouts/guns/automag3.hpp"
#include "layouts/registry.hpp"

namespace layouts {

SingleActionPistol automag5() {
    SingleActionPistol g = automag3();
    g.gun_id = "automag5";

    g.bolt.at = {60, -171, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.cock_end_x = 70;
    t.barrel_end_x = 140;
    t.extract_x = 200;
    t.insert_x = 210;
    t.stop_x = 223;
    t.end_x = 235;
    t.physics_force_y = -600;
    g.slide.subOffset = engine::Point{-306, 10};
    g.slide.info.hint_offset_y = -4;
    g.body.at("bushing").at = {-491, -7, "cocker"};
    g.body.at("plug").at = {-274, 46, "cocker"};
    g.body.at("frontsight").at = {-376, -238, std::nullopt};
    g.body.at("rearsight").at = {447, -235, std::nullopt};
    g.body.at("guide").at = {-239, -122, std::nullopt};

    g.barrel.at = {126, -150, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_y = -183;
    p.firepoint_y = -185;
    p.firepoint_trim_x = -180;
    p.fire_scale = 4;
    g.muzzle.dy = -185;

    g.hammer.at = {408, -116, std::nullopt};
    g.hammer.mech = host::Hammer{0, 10, 64, 66, 33, false};
    g.selector.at = {467, -186, std::nullopt};

    MagazineSpec& m = g.magazine;
    m.dx = 150;
    m.dy = -165;
    m.readyDx = -2;
    m.readyDy = -30;
    host::MagazineColumn& c = m.column;
    c.ammo_start_y = 40;
    c.ammo_ready_degree = 8;
    c.step_x = 19;
    c.step_y = 53;
    c.ammo_width = 158;
    c.ammo_height = 56;
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 78;
    l.start_insert_y = -65;
    l.medium_insert_y = -48;
    l.slide_insert_y = l.end_insert_y = -5;
    l.end_insert_x = 0;
    l.ammo_height = 60;
    l.step_x = 20;
    l.follower_offset_first_x = 35;
    l.follower_offset_first_y = 23;
    g.cartridges.ammoRotate = {150, 45, 20, 150};
    return g;
}

GUNSIM_REGISTER_GUN("automag5", "single_action_pistol",
                    [] { return singleActionPistolLayout(automag5()); });

}  // namespace layouts
