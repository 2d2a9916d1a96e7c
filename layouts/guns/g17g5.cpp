// g17g5: the later full-size pistol. Against the template: a slide that feeds and holds open
// sooner, a barrel set higher with colour patterns of its own, a lower trigger and catch, a
// slide stop pivoting ahead of its image, no magazine well, a rear sight whose label stays put
// whatever sight is fitted, and a slanted round column measured from the magazine.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

SlidePistol g17g5() {
    SlidePistol g = g17();
    g.gun_id = "g17g5";
    std::erase(g.createPartsList, "magwell");
    g.body.erase("magwell");
    SlideRestackShape shape;
    shape.barrelLayers = true;
    shape.magwell = false;
    g.restack = slidePistolRestack(shape);
    g.transPartsList = slidePistolTrans(shape);

    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.insert_x = 150;
    t.stop_x = 158;

    g.barrel.at = {89, -204, std::nullopt};
    g.barrel.points.insert_y = -213;
    g.barrel.points.firepoint_y = -213;
    g.muzzle.dy = -213;
    g.trigger.at.dy = -75;
    g.trigger.info.custom_offset_x = 10;
    g.trigger.info.custom_offset_y = 40;
    g.magazinecatch.at = {161, -29, std::nullopt};
    g.magazinecatch.info->custom_offset_y = 0;
    g.boltstop.anchor = engine::Point{-1, 0.5};
    g.boltstop.at = {40, -157, std::nullopt};
    std::get<host::BoltStop>(g.boltstop.mech).end_degree = -2;
    g.boltstop.info->hint_offset_x = 120;
    g.boltstop.info->hint_offset_y = -5;

    g.body.at("receiverlower").at = {31, 42, std::nullopt};
    g.body.at("receiverlower").rails = host::Strings{"bottom,-370,-200,-165"};
    g.body.at("receiverlower_flame").at = {65, -175, std::nullopt};
    g.body.at("mounter").at = {-75, -185, std::nullopt};
    g.body.at("backstrap").at = {366, 35, std::nullopt};
    g.body.at("thumbrest").at = {314, -107, std::nullopt};
    PartSpec& grip = g.body.at("grip");
    grip.info->custom_offset_x = grip.info->custom_offset_y = 0;
    grip.info->is_custom = false;
    g.body.at("guide").at = {-234, -150, std::nullopt};
    g.body.at("frontsight").at = {-356, -254, std::nullopt};
    PartSpec& rearsight = g.body.at("rearsight");
    rearsight.at = {315, -249, std::nullopt};
    rearsight.infoLessItemOffsets = true;

    MagazineSpec& m = g.magazine;
    m.dx = 90;
    m.dy = -193;
    m.startFromPart = true;
    m.column.ammo_start_x = 75;
    m.column.ammo_start_y = 31;
    m.column.ammo_start_degree = 5;
    m.column.step_x = 7.2;

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 125;
    l.screen_offset_y = -30;
    l.medium_insert_y = -30;
    l.slide_insert_y = -18;
    l.end_insert_x = -8;
    l.end_insert_y = -18;
    l.step_x = 11.5;
    l.follower_offset_x = 27;
    return g;
}

GUNSIM_REGISTER_GUN("g17g5", "slide_pistol", [] { return slidePistolLayout(g17g5()); });

}  // namespace layouts
