// galilace32: galilace with a turning magazine catch under the grip, its own magazine of larger
// rounds that turns a little as it leaves the gun, the grip a little further down, and smaller
// thrown cases.
#include "layouts/families/galil/galil.hpp"
#include "layouts/registry.hpp"

namespace layouts {

GalilRifle galilace32() {
    GalilRifle g = galilace();
    g.gun_id = "galilace32";
    g.body.at("grip").at = {103, 6, std::nullopt};

    PartSpec& c = g.magazinecatch;
    c.type = "rotate";
    c.anchor = engine::Point{0.15, 0.09};
    c.at = {80, -28, std::nullopt};
    c.mech = host::MagazineCatch{0, 10, 16};

    MagazineSpec& m = g.magazine;
    m.dx = 77;
    m.dy = -85;
    host::MagazineColumn& col = m.column;
    col.ammo_start_x = -47;
    col.ammo_start_y = 12;
    col.step_x = -0.78;
    col.step_degree = 1;
    col.add_x1 = -1.2;
    col.add_degree1 = 0.1;
    col.add_x2 = -2.6;
    col.add_degree2 = 0.2;
    col.recoil_degree = 2;
    col.recoil_back = 32;
    col.ammo_width = 70;
    col.ammo_height = 12;
    m.hasMediumPoint = true;
    m.mediumDy = 2;
    m.mediumDegree = 10;
    m.slowDegree = 10;
    g.loadmag.screen_offset_x = -45;
    g.loadmag.screen_offset_y = -10;
    g.loadmag.step_x = -4;
    g.cartridges.ammoRotate = {87, 15, 20, 200};

    // The grip lies over the turning catch.
    removeEntry(g.restack, "magazinecatch");
    insertAfter(g.restack, "boltstop", {raise("magazinecatch")});
    return g;
}

GUNSIM_REGISTER_GUN("galilace32", "galil", [] { return galilLayout(galilace32()); });

}  // namespace layouts
