// Where a shot lands on a target: the hit test of its scored zones and the score it earns.
#pragma once

#include <optional>

#include "engine/geometry.hpp"
#include "ranges/target_table.hpp"

namespace ranges {

// Whether the zone holds a point of the target's frame; a point on the edge counts as inside.
bool holds(const HitCircle& circle, engine::Point point);
bool holds(const HitTriangle& triangle, engine::Point point);
bool holds(const HitShape& shape, engine::Point point);

// The place (from 0) of the first shape of the record that holds the point, if any.
std::optional<std::size_t> hitPlace(const TargetRecord& record, engine::Point point);

// The score of a shot at `point` in the target's frame: that of the first shape that holds it,
// which is the highest, as scores never rise along a shape list; 0 for a miss.
int score(const TargetRecord& record, engine::Point point);

}  // namespace ranges
