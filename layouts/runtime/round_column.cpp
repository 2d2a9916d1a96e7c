/*
 * Writes sway and bend values into a column the caller owns. The two functions set separate
 * fields, so they can run in either order, and either may be left out.
 */
#include "layouts/runtime/round_column.hpp"

namespace layouts {

void swayColumn(host::MagazineColumn& c, const ColumnSway& sway) {
    c.recoil_degree = sway.degree;
    c.recoil_back = sway.back;
    c.recoil_start_speed = sway.startSpeed;
    c.recoil_finish_speed = sway.finishSpeed;
    c.recoil_boost = sway.boost;
    c.change_start_degree = sway.changeStart;
    c.change_end_degree = sway.changeEnd;
    c.change_offset_y = sway.changeOffsetY;
}

void straightBends(host::MagazineColumn& c, int first, int second) {
    c.curve_point1 = first;
    // Clears bends the column may already have had.
    c.add_x1 = c.add_y1 = c.add_degree1 = 0;
    c.curve_point2 = second;
    c.add_x2 = c.add_y2 = c.add_degree2 = 0;
}

}  // namespace layouts
