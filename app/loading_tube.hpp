// The tube the loading view fills a shell at a time: a steel tube seen through, its mouth's rim
// where the shells go in and its far end closed, drawn about the view's row of shells.
#pragma once

#include "engine/group.hpp"

namespace app {

// A tube from `mouth` running `length` along the unit step `into`, `bore` across inside, in the
// coordinates of the group it goes into. Its wall is faint, so the shells inside it show.
engine::GroupPtr makeLoadingTube(engine::Point mouth, engine::Point into, double length,
                                 double bore);

}  // namespace app
