#include "host/stand_ins/catch_reach.hpp"

#include <algorithm>

#include "host/stand_ins/panel_clear.hpp"

namespace host {

namespace {

// How far past its area's reach a catch may be drawn, in the catch's own larger size: about a
// thumb's width round the area, no farther than the frame's face beside a grip.
constexpr double kCatchReachOfSize = 2;

}  // namespace

double drawnPastReach(const std::string& shape, double width, double height) {
    if (!panelKeepsInSight(shape)) return 0;
    return std::max(width, height) * kCatchReachOfSize;
}

}  // namespace host
