// g34: the long-slide pistol, template of the later members. Against g17: the carrier rides
// lower, the sights stand further apart on the longer slide, the barrel sits lower, and the
// trigger and the second frame image are set a little forward.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

SlidePistol g34() {
    SlidePistol g = g17();
    g.gun_id = "g34";
    g.bolt.at.dy = -180;
    g.body.at("frontsight").at = {-392, -247, std::nullopt};
    g.body.at("rearsight").at = {351, -242, std::nullopt};
    g.barrel.at = {75, -195, std::nullopt};
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = g.muzzle.dy = -206;
    g.trigger.at = {5, -70, std::nullopt};
    g.body.at("receiverlower_flame").at = {30, -163, std::nullopt};
    return g;
}

GUNSIM_REGISTER_GUN("g34", "slide_pistol", [] { return slidePistolLayout(g34()); });

}  // namespace layouts
