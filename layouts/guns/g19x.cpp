// g19x: the compact-slide crossover. Against g34: a shorter slide travel that feeds and holds
// open sooner, the carrier, sights, barrel and trigger set back and up, the frame and its
// sections moved rearwards, and no magazine well.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

SlidePistol g19x() {
    SlidePistol g = g34();
    g.gun_id = "g19x";
    std::erase(g.createPartsList, "magwell");
    g.body.erase("magwell");
    SlideRestackShape shape;
    shape.magwell = false;
    g.restack = slidePistolRestack(shape);
    g.transPartsList = slidePistolTrans(shape);

    g.bolt.at = {-7, -187, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 165;
    t.stop_x = 155;
    t.insert_x = 150;
    t.extract_x = 140;
    g.body.at("frontsight").at = {-320, -243, std::nullopt};
    g.body.at("rearsight").at = {288, -243, std::nullopt};
    g.body.at("rearsight").info->custom_offset_x = 30;
    g.body.at("rearsight").info->custom_offset_y = 20;
    g.body.at("guide").at = {-152, -143, std::nullopt};
    g.barrel.at = {77, -202, std::nullopt};
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = g.muzzle.dy = -213;
    g.barrel.info.custom_offset_y = 120;

    g.trigger.at = {12, -67, std::nullopt};
    g.body.at("receiverlower").at = {70, 58, std::nullopt};
    g.body.at("receiverlower").rails = host::Strings{"bottom,-370,-210,-166"};
    g.body.at("receiverlower_flame").at = {38, -163, std::nullopt};
    g.magazinecatch.at = {158, -21, std::nullopt};
    g.body.at("thumbrest").at = {330, -95, std::nullopt};
    g.body.at("backstrap").at = {364, 47, std::nullopt};
    g.body.at("mounter").at = {-55, -172, std::nullopt};

    g.magazine.dx = 95;
    g.magazine.dy = -175;
    g.magazine.column.ammo_start_x = 177;
    return g;
}

GUNSIM_REGISTER_GUN("g19x", "slide_pistol", [] { return slidePistolLayout(g19x()); });

}  // namespace layouts
