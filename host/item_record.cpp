#include "host/item_record.hpp"

namespace host {

std::optional<double> AccessoryPlacement::get(const std::string& key) const {
    // The named fields first, so that one call serves every numeric key a layout builds from a
    // direction ("sight_anchorX_" + arrow) as well as the plain ones.
    if (key == "anchorX") return anchorX;
    if (key == "anchorY") return anchorY;
    if (key == "width") return width;
    if (key == "scale") return scale;
    if (auto it = keyed.find(key); it != keyed.end()) return it->second;
    return std::nullopt;
}

}  // namespace host
