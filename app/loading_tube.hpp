// The tube the loading view fills a shell at a time: a steel tube seen through, its mouth's rim
// where the shells go in and its far end closed, drawn about the view's row of shells; and the
// shell elevator (the carrier) beneath its mouth that each shell pushes aside on its way in.
#pragma once

#include "engine/group.hpp"

namespace app {

// A tube from `mouth` running `length` along the unit step `into`, `bore` across inside, in the
// coordinates of the group it goes into. Its wall is faint, so the shells inside it show.
engine::GroupPtr makeLoadingTube(engine::Point mouth, engine::Point into, double length,
                                 double bore);

// The carrier, upright: a plate `width` across and `length` long with a lip across its tip (the
// top) and its pivot boss at `anchor` (fractions across and down), which lies at the group's
// origin, so that placing the group places the pivot and turning it turns the carrier about it.
engine::GroupPtr makeLoadingElevator(double width, double length, engine::Point anchor);

}  // namespace app
