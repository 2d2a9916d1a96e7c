// One accessory slot: the accessory, its mount image, its family pieces and the slot record.
#pragma once

#include <string>
#include <vector>

#include "host/part_info.hpp"
#include "layouts/runtime/gun_layout.hpp"

namespace layouts {

struct AccessorySpec {
    std::string mountCategory;  // the category whose rails carry accessories
    host::PartInfo info;
    // The items (by part id or parent part id) drawn with a far-side image ("_far") behind
    // them, at their mount image's place.
    std::vector<std::string> farImageIds;
};

Branch accessoryBranch(AccessorySpec spec);

// The distances from a group's anchor point to its edges.
struct Margins {
    double top, bottom, left, right;
};
Margins marginsOf(double width, double height, double anchorX, double anchorY);

}  // namespace layouts
