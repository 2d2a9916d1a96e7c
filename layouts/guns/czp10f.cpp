// czp10f: the full-size frame of the czp10c, as czp10c on other places: the slide, barrel and
// trigger set lower, the sights further apart on the longer slide, the frame, its rail and the
// controls moved, and the magazine standing further back with its column started further in.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

SlidePistol czp10f() {
    SlidePistol g = czp10c();
    g.gun_id = "czp10f";
    auto at = [](PartSpec& part, double dx, double dy) { part.at = {dx, dy, std::nullopt}; };
    at(g.bolt, -37, -197);
    g.barrel.at = {48, -215, std::nullopt};
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = g.muzzle.dy = -224;
    g.trigger.at.dy = -85;
    at(g.body.at("guide"), -230, -164);
    at(g.body.at("unit"), 134, -116);
    at(g.body.at("frontsight"), -378, -261);
    at(g.body.at("rearsight"), 266, -247);
    at(g.body.at("receiverlower"), 0, 41);
    g.body.at("receiverlower").rails = host::Strings{"bottom,-365,-200,-168"};
    at(g.body.at("mounter"), -120, -202);
    at(g.magazinecatch, 109, -50);
    at(g.boltstop, -73, -193);
    at(g.body.at("backstrap"), 320, 97);
    at(g.body.at("grip"), 240, 18);
    // The loading view stays the czp10c's: it is given on the screen, not from the magazine.
    g.magazine.dx = 223;
    g.magazine.dy = -208;
    g.magazine.column.ammo_start_x = -86;
    return g;
}

GUNSIM_REGISTER_GUN("czp10f", "slide_pistol", [] { return slidePistolLayout(czp10f()); });

}  // namespace layouts
