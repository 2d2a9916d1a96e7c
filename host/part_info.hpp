// What the customisation and hint screens know of a part category.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace host {

struct PartInfo {
    std::string category;
    std::string name_jp, name_en;
    double custom_offset_x = 0, custom_offset_y = 0;
    double hint_offset_x = 0, hint_offset_y = 0;
    bool is_custom = false;
    // A speedloader's label stands at a fixed screen place.
    std::optional<double> fixed_x, fixed_y;

    nlohmann::json toJson() const {
        nlohmann::json j = {{"category", category},
                            {"name_jp", name_jp},
                            {"name_en", name_en},
                            {"custom_offset_x", custom_offset_x},
                            {"custom_offset_y", custom_offset_y},
                            {"hint_offset_x", hint_offset_x},
                            {"hint_offset_y", hint_offset_y},
                            {"is_custom", is_custom}};
        if (fixed_x) j["fixed_x"] = *fixed_x;
        if (fixed_y) j["fixed_y"] = *fixed_y;
        return j;
    }
};

}  // namespace host
