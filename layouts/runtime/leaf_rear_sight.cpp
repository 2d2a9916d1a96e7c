#include "layouts/runtime/leaf_rear_sight.hpp"

#include "layouts/runtime/build.hpp"

namespace layouts {

PartSpec leafRearSight(double dx, double dy, double travel, int steps, double rotateStep,
                       std::vector<double> yOffsets) {
    PartSpec sight = partAt("rearsight", dx, dy);
    sight.anchor = engine::Point{0.5, 0.5};
    sight.touch = "rearsight";
    host::RearSightSteps s;
    s.start_x = dx;
    s.end_x = dx - travel;
    s.start_y = dy;
    s.position = 1;
    s.x_step = steps;
    s.rotate_step = rotateStep;
    s.y_offset_array = std::move(yOffsets);
    sight.mech = s;
    sight.placed = [](Build& b, engine::DisplayObject& o) {
        auto* st = host::record(o).as<host::RearSightSteps>();
        st->start_x += b.cx();
        st->end_x += b.cx();
        st->start_y += b.cy();
        st->x_width = (st->start_x - st->end_x) / st->x_step;
        o.x = st->start_x;
        o.y = st->start_y;
    };
    return sight;
}

}  // namespace layouts
