#include "app/label_layout.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>

namespace app {

namespace {

engine::Bounds boxAt(engine::Point centre, double w, double h) {
    return {centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2};
}

// The centre moved so that a w by h box around it lies inside the area (or as much as it can).
engine::Point clampInto(engine::Point c, double w, double h, const engine::Bounds& area) {
    double x0 = area.xMin + w / 2, x1 = std::max(x0, area.xMax - w / 2);
    double y0 = area.yMin + h / 2, y1 = std::max(y0, area.yMax - h / 2);
    return {std::clamp(c.x, x0, x1), std::clamp(c.y, y0, y1)};
}

bool isFree(const engine::Bounds& box, const std::vector<engine::Bounds>& placed, double gap) {
    engine::Bounds grown{box.xMin - gap, box.yMin - gap, box.xMax + gap, box.yMax + gap};
    return std::none_of(placed.begin(), placed.end(),
                        [&](const engine::Bounds& p) { return overlaps(grown, p); });
}

// What covering an obstacle costs, in content units a label would rather go farther: a share
// for touching it at all (an outline's edge cut, an arrow crossed) and more as it hides more.
constexpr double kTouchCost = 30, kHideCost = 150;

// What the box costs by the obstacles it covers that are not its own.
double coverCost(const engine::Bounds& box, size_t self, const std::vector<LabelObstacle>& avoid) {
    double cost = 0;
    for (const LabelObstacle& o : avoid) {
        if (o.owner == self) continue;
        const double size = o.box.width() * o.box.height();
        const double w = std::min(box.xMax, o.box.xMax) - std::max(box.xMin, o.box.xMin);
        const double h = std::min(box.yMax, o.box.yMax) - std::max(box.yMin, o.box.yMin);
        if (size > 0 && w > 0 && h > 0) cost += kTouchCost + kHideCost * w * h / size;
    }
    return cost;
}

}  // namespace

bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

std::vector<engine::Bounds> placeLabels(const std::vector<LabelWish>& wishes,
                                        const engine::Bounds& area, double gap,
                                        const std::vector<LabelObstacle>& avoid) {
    std::vector<size_t> order(wishes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return wishes[a].target.y < wishes[b].target.y; });
    std::vector<engine::Bounds> out(wishes.size()), placed;
    // Rings of places around the target, growing by a step a fraction of a label's height,
    // out to the far side of the area or until no place farther can cost less than the best.
    const double reach = std::hypot(area.width(), area.height());
    for (size_t i : order) {
        const LabelWish& w = wishes[i];
        const double step = std::max(4.0, w.height / 2);
        std::optional<engine::Bounds> found;
        double bestCost = 0;
        for (int ring = 0; ring * step <= reach; ++ring) {
            const double r = ring * step;
            // Every place on this ring lies at least r from the target.
            if (found && r > bestCost) break;
            // Places on a ring, nearest the straight-up and straight-down first: a label above
            // or below its part keeps its leader short and reads along the gun.
            const int n = ring == 0 ? 1 : 8 * ring;
            for (int k = 0; k < n; ++k) {
                double t = 2 * std::numbers::pi * k / n;
                engine::Point c{w.target.x + r * std::sin(t) * 1.6, w.target.y - r * std::cos(t)};
                c = clampInto(c, w.width, w.height, area);
                engine::Bounds box = boxAt(c, w.width, w.height);
                if (!isFree(box, placed, gap)) continue;
                double cost =
                    std::hypot(c.x - w.target.x, c.y - w.target.y) + coverCost(box, i, avoid);
                if (!found || cost < bestCost) {
                    found = box;
                    bestCost = cost;
                }
            }
        }
        engine::Bounds box =
            found ? *found : boxAt(clampInto(w.target, w.width, w.height, area), w.width, w.height);
        placed.push_back(box);
        out[i] = box;
    }
    return out;
}

}  // namespace app
