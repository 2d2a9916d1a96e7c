// Places labels that must not overlap: each as near the point it names as the others leave room
// for, all inside an area.
#pragma once

#include <vector>

#include "engine/geometry.hpp"

namespace app {

struct LabelWish {
    engine::Point target;  // what the label names; it would stand centred on it
    double width = 0, height = 0;
};

// The box of each label (in the order given), kept `gap` apart from the others and inside
// `area`. Labels nearer the top are placed first; each takes the free place nearest its target.
// Only labels that cannot all fit in the area at once overlap.
std::vector<engine::Bounds> placeLabels(const std::vector<LabelWish>& wishes,
                                        const engine::Bounds& area, double gap);

// Whether two boxes share more than their edges.
bool overlaps(const engine::Bounds& a, const engine::Bounds& b);

}  // namespace app
