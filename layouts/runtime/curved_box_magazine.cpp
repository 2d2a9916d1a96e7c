/*
 * Translates a compact shape into the flat, numbered fields of a magazine spec, then passes the
 * same column to `rotatingRifleMagazineSway` and sets the label.
 */
#include "layouts/runtime/curved_box_magazine.hpp"

#include "layouts/runtime/part_description.hpp"

namespace layouts {

void curvedBoxMagazine(MagazineSpec& m, const CurvedBoxMagazine& shape) {
    m.dx = shape.corner.x;
    m.dy = shape.corner.y;
    m.anchor = shape.anchor;
    m.itemOffsets = true;
    m.startFromPart = true;
    m.startKeepsPlace = true;
    // Bound by reference, so the writes below land in the caller's spec.
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_degree = 0;
    c.ammo_start_x = shape.firstRound.x;
    c.ammo_start_y = shape.firstRound.y;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = shape.stepX;
    c.step_y = shape.stepY;
    c.step_degree = shape.stepDegree;
    c.step_double_per = 2;
    // The bends fill the numbered slots in array order, unsorted; one left at its defaults has
    // `from` 0 and adds no shift or turn.
    const auto& [first, second, third] = shape.bends;
    c.curve_point1 = first.from;
    c.add_x1 = first.dx;
    c.add_y1 = first.dy;
    c.add_degree1 = first.degree;
    c.curve_point2 = second.from;
    c.add_x2 = second.dx;
    c.add_y2 = second.dy;
    c.add_degree2 = second.degree;
    c.curve_point3 = third.from;
    c.add_x3 = third.dx;
    c.add_y3 = third.dy;
    c.add_degree3 = third.degree;
    rotatingRifleMagazineSway(c);
    c.ammo_width = shape.roundWidth;
    c.ammo_height = shape.roundHeight;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", shape.labelDx, 200, true);
}

}  // namespace layouts
