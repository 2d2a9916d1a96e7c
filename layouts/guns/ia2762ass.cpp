// ia2762ass: the 7.62 rifle of the ia2 series. Against the template: a longer bolt stroke
// standing 28 further forward and closing faster, the case thrown forward; a drawn bolt stop
// pressed down behind the magwell; the barrel hung 10 and its chamber point 30 further forward,
// with a larger flash; a wider, straight magazine that turns forward as it drops out, on a catch
// hung by its right side and turned further; the battle rifles' loading view; a longer rail on
// the upper receiver, and the hand guard, magwell and barrel cover placed anew; and cases thrown
// at their own size.
#include "layouts/guns/ia2762ass.hpp"

#include "layouts/registry.hpp"
#include "layouts/runtime/battle_rifle_box.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

namespace {

void ia2762Action(Ia2Rifle& g) {
    g.bolt.at.dx = -50 - 28;
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 133;
    t.stop_x = 128;
    t.extract_x = 120;
    t.insert_x = 123;
    t.close_speed = 70;
    t.physics_force_x = 50;

    // The stop is drawn: an image pressed down, its labels on it.
    PartSpec& stop = g.boltstop;
    stop.noImage = false;
    stop.at = {-8, -17, std::nullopt};
    stop.info = partInfo("ボルトストップ", "Bolt stop", 0, 0, false);

    g.barrel.at.dx = -120;
    g.barrel.points.insert_x = -175;
    g.barrel.points.fire_scale = 1.2;
}

void ia2762Magazine(Ia2Rifle& g) {
    // Turned 15 just out of the well, 10 at the slow point and 70 at the bottom of its drop.
    MagazineSpec& m = g.magazine;
    m.dx = -120;
    m.hasMediumPoint = true;
    m.mediumDx = 0;
    m.mediumDy = 2;
    m.mediumDegree = 15;
    m.endDegree = 70;
    m.slowDegree = 10;
    // The column runs straight: the bends lie past the last round.
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 50;
    c.curve_point1 = 50;
    c.add_x1 = c.add_degree1 = 0;
    c.curve_point2 = 60;
    c.add_x2 = 0;
    c.recoil_degree = 0.8;
    c.recoil_back = 20;
    c.ammo_width = 89;
    c.ammo_height = 14;

    g.loadmag = battleRifleBoxLoadmag();

    // Hung by its right side and 5 higher, turned to 9 it lets the magazine go; it stops at 10.
    PartSpec& c2 = g.magazinecatch;
    c2.anchor = engine::Point{0.83, 0.1};
    c2.at.dy = -35;
    auto& turn = std::get<host::MagazineCatch>(c2.mech);
    turn.release_degree = 9;
    turn.end_degree = 10;
}

void ia2762Body(Ia2Rifle& g) {
    PartSpec& upper = g.body.at("receiverupper");
    upper.at.dx = 19;
    upper.rails = host::Strings{"top,-143,141,-18"};
    g.body.at("handguard").at = {-105, -77, std::nullopt};
    g.body.at("magwell").at = {12, -71, std::nullopt};
    PartSpec& cover = g.body.at("cover");
    cover.at.dx = -274;
    cover.rails = host::Strings{"top,-116,155,-15"};
}

}  // namespace

Ia2Rifle ia2762ass() {
    Ia2Rifle g = ia2();
    g.gun_id = "ia2762ass";
    ia2762Action(g);
    ia2762Magazine(g);
    ia2762Body(g);
    g.cartridges.caseStartScale = 1;
    g.cartridges.caseEndScale = 0.7;
    return g;
}

GUNSIM_REGISTER_GUN("ia2762ass", "ia2_series", [] { return ia2Layout(ia2762ass()); });

}  // namespace layouts
