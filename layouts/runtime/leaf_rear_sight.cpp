#include "layouts/runtime/leaf_rear_sight.hpp"

#include "layouts/runtime/build.hpp"

namespace layouts {

namespace {

// A rear sight at (dx, dy) from the screen centre, hung by its middle, whose ends are given
// from the screen centre and filed in content units once it is placed; `then` finishes it.
PartSpec rearSightOnItsBase(double dx, double dy, host::RearSightSteps s,
                            void (*then)(host::RearSightSteps&)) {
    PartSpec sight = partAt("rearsight", dx, dy);
    sight.anchor = engine::Point{0.5, 0.5};
    sight.touch = "rearsight";
    sight.mech = s;
    sight.placed = [then](Build& b, engine::DisplayObject& o) {
        auto* st = host::record(o).as<host::RearSightSteps>();
        st->start_x += b.cx();
        st->end_x += b.cx();
        st->start_y += b.cy();
        if (st->end_y) *st->end_y += b.cy();
        if (then) then(*st);
        o.x = st->start_x;
        o.y = st->start_y;
    };
    return sight;
}

}  // namespace

PartSpec leafRearSight(double dx, double dy, double travel, int steps, double rotateStep,
                       std::vector<double> yOffsets) {
    host::RearSightSteps s;
    s.start_x = dx;
    s.end_x = dx - travel;
    s.start_y = dy;
    s.position = 1;
    s.x_step = steps;
    s.rotate_step = rotateStep;
    s.y_offset_array = std::move(yOffsets);
    return rearSightOnItsBase(dx, dy, std::move(s), [](host::RearSightSteps& st) {
        st.x_width = (st.start_x - st.end_x) / st.x_step;
    });
}

PartSpec slidingRearSight(double dx, double dy, double endDx, double endDy) {
    host::RearSightSteps s;
    s.start_x = dx;
    s.start_y = dy;
    s.end_x = endDx;
    s.end_y = endDy;
    PartSpec sight = rearSightOnItsBase(dx, dy, std::move(s), nullptr);
    sight.type = "slide_silent";
    return sight;
}

}  // namespace layouts
