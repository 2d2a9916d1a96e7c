// How a magazine's round column lies and sways, in the terms the gun data gives them.
#pragma once

#include "host/records.hpp"

namespace layouts {

// How a column sways in the gun: kicked `back` and turned `degree` by each shot, from
// `startSpeed` settling at `finishSpeed`, and tilted from `changeStart` to `changeEnd`, moved
// `changeOffsetY` along y (up when negative), as the magazine is changed. `boost` is carried on
// the record as the column's recoil boost.
struct ColumnSway {
    double degree = 0, back = 0;
    double startSpeed = 10, finishSpeed = 400;
    bool boost = false;
    double changeStart = 0, changeEnd = 0, changeOffsetY = 0;
};
void swayColumn(host::MagazineColumn& c, const ColumnSway& sway);

// Bends at the rounds `first` and `second` that add nothing: the column stays straight, and the
// two points are still recorded on the magazine for the host to read.
void straightBends(host::MagazineColumn& c, int first, int second);

}  // namespace layouts
