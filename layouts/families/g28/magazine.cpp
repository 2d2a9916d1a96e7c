// The template's double-column magazine: round 1 78 behind and 15 below its top-left corner,
// each next round 5.5 lower times the stagger, leaning 0.1 forward and turning 0.2 from the
// first step, bending further forward from the 11th and again from the 26th; it drops straight
// down out of the gun without turning. The catch is an image-less area pressed in.
#include "layouts/families/g28/g28.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

void g28Magazine(G28Rifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -17;
    m.dy = -58;
    straightDropPath(m);
    // The top round waits 2 ahead of round 1 and 11 above it, tilted 4.
    m.readyDx = -2;
    m.readyDy = -11;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_degree = 0;
    c.ammo_start_x = 78;
    c.ammo_start_y = 15;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = -0.1;
    c.step_y = 5.5;
    c.step_degree = 0.2;
    c.step_double_per = 2.8;
    c.curve_point1 = 11;
    c.add_x1 = -1;
    c.add_y1 = 0.6;
    c.add_degree1 = 0.5;
    c.curve_point2 = 26;
    c.add_x2 = -1.7;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.5;
    rifleMagazineSway(c);
    // A magazine being changed tilts back and rises.
    c.change_start_degree = 1;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    c.ammo_width = 92;
    c.ammo_height = 14;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 10, 180, true);
    // A stored magazine is read by its own item record: one whose part the catalogue does not
    // know holds nothing in the gun, its rounds staying in the store.
    m.ownRecordOnly = true;

    // Nothing to see: a press on the 100 x 100 area ahead of the trigger guard drops the
    // magazine.
    PartSpec& k = g.magazinecatch;
    k = partAt("magazinecatch", 61, 55);
    k.noImage = true;
    k.noImageWidth = k.noImageHeight = 100;
    k.id = "magazinecatch";
    k.type = "push";
    k.touch = "magazinecatch";
    k.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 40, -45);
}

}  // namespace layouts
