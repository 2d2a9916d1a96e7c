#include "ranges/scoring.hpp"

#include <algorithm>
#include <cmath>

namespace ranges {

namespace {

// Shot points come from decimal text and screen transforms: a point within this many units of
// an edge is on it, so that an edge hit never turns into a miss by a rounding of the last bit.
constexpr double kEdgeTolerance = 1e-9;

// Twice the signed area of (a, b, p): positive when p lies clockwise on the screen of a -> b.
double side(double ax, double ay, double bx, double by, engine::Point p) {
    return (bx - ax) * (p.y - ay) - (by - ay) * (p.x - ax);
}

// NaN fails both comparisons: a point that is not a number lies nowhere.
bool withinReach(engine::Point p) {
    return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate;
}

}  // namespace

bool holds(const HitCircle& circle, engine::Point point) {
    // A zone built past the reach (never one read from a table) holds nothing either.
    if (!withinReach(point) || !withinReach({circle.x, circle.y}) ||
        !(std::abs(circle.r) <= kMaxCoordinate))
        return false;
    const double dx = point.x - circle.x, dy = point.y - circle.y;
    return std::hypot(dx, dy) <= circle.r + kEdgeTolerance;
}

bool holds(const HitTriangle& triangle, engine::Point point) {
    const auto& v = triangle.val;
    if (!withinReach(point) || !withinReach({v[0], v[1]}) || !withinReach({v[2], v[3]}) ||
        !withinReach({v[4], v[5]}))
        return false;
    const double corners[4][2] = {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[0], v[1]}};
    // Inside or on the edge: on no edge's outer side. The test takes either winding, so that it
    // never depends on the data keeping its clockwise order.
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 3; ++i) {
        const double ax = corners[i][0], ay = corners[i][1];
        const double bx = corners[i + 1][0], by = corners[i + 1][1];
        const double length = std::hypot(bx - ax, by - ay);
        const double s = side(ax, ay, bx, by, point);
        // side() is the distance from the edge's line times its length.
        if (s > kEdgeTolerance * length) anyPositive = true;
        if (s < -kEdgeTolerance * length) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}

bool holds(const HitShape& shape, engine::Point point) {
    return std::visit([&](const auto& form) { return holds(form, point); }, shape.form);
}

std::optional<std::size_t> hitPlace(const TargetRecord& record, engine::Point point) {
    for (std::size_t i = 0; i < record.shape.size(); ++i)
        if (holds(record.shape[i], point)) return i;
    return std::nullopt;
}

int score(const TargetRecord& record, engine::Point point) {
    auto place = hitPlace(record, point);
    return place ? record.shape[*place].score : 0;
}

}  // namespace ranges
