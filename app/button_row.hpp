// The row of buttons along the foot of a screen, for any number of buttons: as wide as the
// screen lets them be, never wider than a full button, the labels shrinking with the buttons.
#pragma once

#include <cstddef>
#include <vector>

namespace app {

struct ButtonRow {
    double width = 0;             // of each button, content units
    int fontSize = 20;            // of their labels
    std::vector<double> centres;  // the x of each button's centre, left to right
};

ButtonRow layoutRow(std::size_t count, double screenWidth);

}  // namespace app
