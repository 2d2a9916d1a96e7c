// The template's magazine and its turning catch: a double-column box whose column bends twice
// near its end, dropped straight down through a slightly tilted path.
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

void rollerDelayedMagazine(RollerDelayedRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -22;
    m.dy = -56;
    m.anchor = {0, 0};
    m.startFromPart = true;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_width = 76;
    c.ammo_height = 12;
    c.ammo_start_x = 48;
    c.ammo_start_y = 17;
    c.ammo_start_degree = 0;
    c.ammo_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = -0.15;
    c.step_y = 4.8;
    c.step_degree = 0;
    c.step_double_per = 3;
    c.curve_point1 = 50;
    c.add_x1 = -0.75;
    c.add_y1 = 0.6;
    c.add_degree1 = 0.5;
    c.curve_point2 = 60;
    c.add_x2 = -1;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.6;
    rifleMagazineSway(c);
    m.readyDx = -2;
    m.readyDy = -11;
    m.mediumDy = 2;
    m.mediumDegree = 1.5;
    m.slowPer = 0.97;
    m.slowDegree = 1.5;
    m.endDy = 600;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 10, 130, true);

    g.magazinecatch = partAt("magazinecatch", 80, 7);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "rotate";
    g.magazinecatch.anchor = engine::Point{0.54, 0.34};
    g.magazinecatch.mech = host::MagazineCatch{0, 20, 30};
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 12);
    // The small catch has a larger touch area of its own, placed from the catch so that it lies
    // over it wherever a member puts the catch.
    g.magazinecatchTouch =
        TouchAreaSpec{"magazinecatch_touch", "magazinecatch",           80,       100,
                      {0, 1, 0, 0.01f},      {-17, 3, "magazinecatch"}, "rotate", true};
}

}  // namespace layouts
