// The aug rifles' magazine behind the trigger: a double column hung by its top-left corner whose
// rounds bend forward from round 16 and more from round 26, dropped straight down; the loading
// geometry the pouch draws; and the cases thrown out spinning and shrinking.
#include "layouts/families/aug/aug.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

Cartridges bullpupCases(double density, double endScale) {
    Cartridges c;
    c.ammoRotate = {100, 18, 20, 100};
    c.caseDensity = density;
    c.caseStartScale = 0.8;
    c.caseEndScale = endScale;
    c.caseAlpha = 0.7;
    return c;
}

void augMagazine(AugGun& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 175;
    m.dy = -53;
    m.anchor = {0, 0};
    // The item's offsets move the magazine image; the column stays where it is drawn.
    m.itemOffsets = true;
    m.startFromPart = true;
    m.startKeepsPlace = true;
    m.readyDx = -2;
    m.readyDy = -11;
    m.hasMediumPoint = false;
    m.slowDegree = 0;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_degree = 0;
    c.ammo_start_x = 81;
    c.ammo_start_y = 10;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = -0.25;
    c.step_y = 5;
    c.step_degree = 0.2;
    c.step_double_per = 2.6;
    c.curve_point1 = 16;
    c.add_x1 = -0.7;
    c.add_y1 = 0.6;
    c.add_degree1 = 0.2;
    c.curve_point2 = 26;
    c.add_x2 = -1.4;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.4;
    rifleMagazineSway(c);
    c.ammo_width = 76;
    c.ammo_height = 11;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 70, 180, true);

    g.loadmag = rifleBoxLoadmag();
    g.cartridges = bullpupCases(13, 0.4);
}

}  // namespace layouts
