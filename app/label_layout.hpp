// Places labels that must not overlap: each as near the point it names as the others leave room
// for, all inside an area.
#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.hpp"

namespace app {

struct LabelWish {
    engine::Point target;  // what the label names; it would stand centred on it
    double width = 0, height = 0;
    // Where a label standing off it draws its leader to: the nearest point of this box from
    // the label's centre. Leaders never cross one another or another label.
    std::optional<engine::Bounds> leadsTo;
};

// Something drawn that the labels should leave in sight (a part's outline, an arrow, the point
// another label names). A label may cover its own (`owner`, the index of its wish).
struct LabelObstacle {
    engine::Bounds box;
    std::optional<size_t> owner;
    // A label never covers it where any place in the area leaves it clear (a mark it would
    // hide); otherwise covering it only costs the label some distance.
    bool hard = false;
};

// The box of each label (in the order given), kept `gap` apart from the others and inside
// `area`. Labels nearer the top are placed first; each takes the free place nearest its target,
// off the obstacles where a place near enough lies clear of them (a label goes a little farther
// rather than hide one). Only labels that cannot all fit in the area at once overlap, cover a
// hard obstacle or cross leaders.
// The leader of a label standing at `box`, to the nearest point of `to`; none (nullopt) where
// the label stands on it.
std::optional<std::pair<engine::Point, engine::Point>> leaderOf(const engine::Bounds& box,
                                                                const engine::Bounds& to);
// Whether two segments cross or touch.
bool segmentsMeet(engine::Point a, engine::Point b, engine::Point c, engine::Point d);
// Whether the segment passes through the box.
bool segmentMeetsBox(engine::Point a, engine::Point b, const engine::Bounds& box);
std::vector<engine::Bounds> placeLabels(const std::vector<LabelWish>& wishes,
                                        const engine::Bounds& area, double gap,
                                        const std::vector<LabelObstacle>& avoid = {});

// Whether two boxes share more than their edges.
bool overlaps(const engine::Bounds& a, const engine::Bounds& b);

}  // namespace app
