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

using Segment = std::pair<engine::Point, engine::Point>;

double cross(engine::Point o, engine::Point a, engine::Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool onSegment(engine::Point a, engine::Point b, engine::Point p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

}  // namespace

std::optional<std::pair<engine::Point, engine::Point>> leaderOf(const engine::Bounds& box,
                                                                const engine::Bounds& to) {
    const engine::Point c{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    const engine::Point edge{std::clamp(c.x, to.xMin, to.xMax), std::clamp(c.y, to.yMin, to.yMax)};
    if (edge.x == c.x && edge.y == c.y) return std::nullopt;
    return Segment{c, edge};
}

bool segmentsMeet(engine::Point a, engine::Point b, engine::Point c, engine::Point d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

bool segmentMeetsBox(engine::Point a, engine::Point b, const engine::Bounds& box) {
    if (box.contains(a) || box.contains(b)) return true;
    const engine::Point c[4] = {
        {box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
    for (int k = 0; k < 4; ++k)
        if (segmentsMeet(a, b, c[k], c[(k + 1) % 4])) return true;
    return false;
}

bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

namespace {

// The labels placed one after another in `order`; `unclear` counts those that found no place
// clear of the hard obstacles and the leaders.
std::vector<engine::Bounds> placeInOrder(const std::vector<LabelWish>& wishes,
                                         const std::vector<size_t>& order,
                                         const engine::Bounds& area, double gap,
                                         const std::vector<LabelObstacle>& avoid,
                                         std::vector<size_t>& unclear) {
    std::vector<engine::Bounds> out(wishes.size()), placed;
    std::vector<Segment> leaders;
    // Whether a label at `box` keeps clear of the hard obstacles and of the leaders and labels
    // placed so far, its own leader too.
    auto keepsClear = [&](size_t self, const engine::Bounds& box) {
        for (const LabelObstacle& o : avoid)
            if (o.hard && o.owner != self && overlaps(box, o.box)) return false;
        for (const Segment& l : leaders)
            if (segmentMeetsBox(l.first, l.second, box)) return false;
        if (!wishes[self].leadsTo) return true;
        const auto mine = leaderOf(box, *wishes[self].leadsTo);
        if (!mine) return true;
        for (const Segment& l : leaders)
            if (segmentsMeet(mine->first, mine->second, l.first, l.second)) return false;
        for (const engine::Bounds& p : placed)
            if (segmentMeetsBox(mine->first, mine->second, p)) return false;
        return true;
    };
    // Rings of places around the target, growing by a step a fraction of a label's height,
    // out to the far side of the area or until no place farther can cost less than the best.
    const double reach = std::hypot(area.width(), area.height());
    for (size_t i : order) {
        const LabelWish& w = wishes[i];
        const double step = std::max(4.0, w.height / 2);
        std::optional<engine::Bounds> found;
        double bestCost = 0;
        // First a place clear of the hard obstacles and the leaders; failing any, the nearest.
        for (bool strict : {true, false}) {
            if (found) break;
            if (!strict) unclear.push_back(i);
            for (int ring = 0; ring * step <= reach; ++ring) {
                const double r = ring * step;
                // Every place on this ring lies at least r from the target.
                if (found && r > bestCost) break;
                // Places on a ring, nearest the straight-up and straight-down first: a label above
                // or below its part keeps its leader short and reads along the gun.
                const int n = ring == 0 ? 1 : 8 * ring;
                for (int k = 0; k < n; ++k) {
                    double t = 2 * std::numbers::pi * k / n;
                    engine::Point c{w.target.x + r * std::sin(t) * 1.6,
                                    w.target.y - r * std::cos(t)};
                    c = clampInto(c, w.width, w.height, area);
                    engine::Bounds box = boxAt(c, w.width, w.height);
                    if (!isFree(box, placed, gap)) continue;
                    if (strict && !keepsClear(i, box)) continue;
                    double cost =
                        std::hypot(c.x - w.target.x, c.y - w.target.y) + coverCost(box, i, avoid);
                    if (!found || cost < bestCost) {
                        found = box;
                        bestCost = cost;
                    }
                }
            }
        }
        engine::Bounds box =
            found ? *found : boxAt(clampInto(w.target, w.width, w.height, area), w.width, w.height);
        placed.push_back(box);
        if (w.leadsTo)
            if (auto l = leaderOf(box, *w.leadsTo)) leaders.push_back(*l);
        out[i] = box;
    }
    return out;
}

}  // namespace

std::vector<engine::Bounds> placeLabels(const std::vector<LabelWish>& wishes,
                                        const engine::Bounds& area, double gap,
                                        const std::vector<LabelObstacle>& avoid) {
    std::vector<size_t> order(wishes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return wishes[a].target.y < wishes[b].target.y; });
    // A label left without a clear place is placed earlier next time, while that helps.
    std::vector<engine::Bounds> best;
    size_t fewest = wishes.size() + 1;
    for (size_t attempt = 0; attempt <= wishes.size(); ++attempt) {
        std::vector<size_t> unclear;
        std::vector<engine::Bounds> boxes = placeInOrder(wishes, order, area, gap, avoid, unclear);
        if (unclear.size() < fewest) {
            fewest = unclear.size();
            best = std::move(boxes);
        }
        if (unclear.empty()) break;
        auto at = std::find(order.begin(), order.end(), unclear.front());
        std::rotate(order.begin(), at, at + 1);
    }
    return best;
}

}  // namespace app
