// What the customisation screen offers for the gun on stage: a marker for each customisable
// category, the parts of a category, the colour patterns of the fitted part, and the
// accessories a slot can take with the directions they can face.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace host {
class Host;
}

namespace app {

struct CustomMarker {
    std::string key;          // the information record's name: "stock", "accessory2"
    std::string category;     // "accessory" for every slot
    std::optional<int> slot;  // for an accessory slot
    std::string name_jp, name_en;
    engine::Point at;  // content coordinates: the part plus its custom offset
};

// The slot of an information record named "accessory<n>"; nullopt for a category's record.
std::optional<int> slotOf(const std::string& key);

// Every information record with is_custom true, in name order.
std::vector<CustomMarker> customMarkers(host::Host& host);

struct PartChoice {
    std::optional<std::string> parts_id;  // nil: the gun's default part
    std::string name_jp, name_en;
};

// The default part first, then every alternative of the catalogue in its order.
std::vector<PartChoice> partChoices(host::Host& host, const std::string& category);
// The choice that stands for what is fitted now (index into partChoices).
size_t fittedChoice(host::Host& host, const std::string& category,
                    const std::vector<PartChoice>& choices);

// The colour patterns the fitted part of the category offers ("01", "02" ...); empty for none.
std::vector<std::string> patternChoices(host::Host& host, const std::string& category);

struct AccessoryChoice {
    std::string parts_id;
    std::string name_jp, name_en;
    std::vector<std::string> arrows;  // the allowed directions the gun has a rail for, the
                                      // accessory's default first
};

// The accessories of the catalogue that have a rail to go on, in catalogue order.
std::vector<AccessoryChoice> accessoryChoices(host::Host& host);

}  // namespace app
