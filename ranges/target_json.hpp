// Target records as JSON, with their fields in the order the range scene reads them.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "ranges/target_table.hpp"

namespace ranges {

// {"type": "circle", "score", "r", "x", "y"} or {"type": "polygon", "score", "val": [6]}.
nlohmann::ordered_json toJson(const HitShape& shape);
// order, name, is_reborn (only where the record has it), category, offsetX, offsetY, shape.
nlohmann::ordered_json toJson(const TargetRecord& record);
nlohmann::ordered_json toJson(const std::vector<TargetRecord>& records);

}  // namespace ranges
