// The part generation parameters: one request for one category (or accessory slot).
#pragma once

#include <optional>
#include <string>

#include "host/value.hpp"

namespace host {

struct Request {
    std::string gun_id;
    std::string category;
    std::optional<std::string> parts_id;  // nil: the gun's default part
    std::optional<int> accessory_no;      // the slot, for "accessory" only
    Value is_replace;                     // rebuilds and restacks only when exactly true
    Value is_changeable;
    std::optional<std::string> pattern_id;
    std::optional<double> rotation;
    std::optional<std::string> color;
    std::optional<std::string> arrow;  // written by the accessory branch
    // Written by the accessory branch: the category of the part whose rail took the accessory.
    std::optional<std::string> mount_category;
    // A bolt rebuilt where the hand left it: its x and the frame its sprite shows.
    std::optional<double> x;
    std::optional<int> sprite_no;
    // A lever drawn from sprite frames (a sprite selector) built showing this frame.
    std::optional<int> frame;

    // The owner name of what this request builds: the category, or "accessory<n>".
    std::string owner() const {
        return category == "accessory" && accessory_no ? "accessory" + std::to_string(*accessory_no)
                                                       : category;
    }
};

}  // namespace host
