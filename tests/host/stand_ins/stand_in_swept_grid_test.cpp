// Whether a guard's outline lies over a trigger's sweep gives the same answer as trying every
// sample of the sweep against the outline one by one (so that the bow is tightened to the same
// radius, and every gun drawn the same, as by that walk), for outlines standing anywhere over
// it, their corners and edges on the samples' rows and columns or between; and the sweep's
// drawing is read only where an outline reaches, each sample once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "host/stand_ins/swept_grid.hpp"

namespace stand_in_swept_grid_test {

namespace {

using engine::Point;
using Outline = std::vector<Point>;

struct Pose {
    engine::Bounds box;
    std::function<bool(Point)> paints;
};

// The walk a sweep is measured against: each sample, half a unit apart from its pose's box's
// corner, inside the outline by the even-odd rule or a unit across or down from a point inside.
bool insideByWalk(const Outline& o, Point q) {
    int right = 0;
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
        if ((o[i].y > q.y) != (o[j].y > q.y) &&
            o[i].x + (o[j].x - o[i].x) * (q.y - o[i].y) / (o[j].y - o[i].y) > q.x)
            ++right;
    return right % 2 == 1;
}
bool meetsByWalk(const std::vector<Pose>& poses, const Outline& o, const engine::Bounds& among) {
    for (const Pose& pose : poses)
        for (double y = pose.box.yMin; y <= pose.box.yMax; y += 0.5)
            for (double x = pose.box.xMin; x <= pose.box.xMax; x += 0.5) {
                if (!pose.paints({x, y}) || !among.contains({x, y})) continue;
                for (const Point d : {Point{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (insideByWalk(o, {x + d.x, y + d.y})) return true;
            }
    return false;
}

Outline moved(const Outline& o, double dx, double dy) {
    Outline out = o;
    for (Point& p : out) p = {p.x + dx, p.y + dy};
    return out;
}

// A guard's loop as the guard draws one: a bow round, a bar beneath, a rear post, a band 3 wide.
Outline guardLoop() {
    Outline out = {{0, 0}};
    for (int i = 0; i <= 8; ++i) {
        const double a = (180 - 90.0 * i / 8) * M_PI / 180;
        out.push_back({8 + 8 * std::cos(a), 12 + 8 * std::sin(a)});
    }
    out.insert(out.end(), {{20, 20}, {20, 0}, {17, 0}, {17, 17}, {8, 17}});
    for (int i = 0; i <= 8; ++i) {
        const double a = (90 + 90.0 * i / 8) * M_PI / 180;
        out.push_back({8 + 5 * std::cos(a), 12 + 5 * std::sin(a)});
    }
    out.push_back({3, 0});
    return out;
}

}  // namespace

TEST(SweptGrid, AnOutlineMeetsTheSweepWhereTheWalkOverEverySampleFindsItDoes) {
    // A trigger's blade in three poses of its pull, its boxes off the half-unit grid and on it,
    // and a thin rod whose only samples lie on one column.
    const auto blade = [](double lean) {
        return [lean](Point p) {
            const double across = p.x - 10 - lean * (p.y - 4);
            return across >= -1.2 && across <= 1.2 && p.y >= 4 && p.y <= 15;
        };
    };
    std::vector<Pose> poses = {{{7.3, 3.9, 13.1, 15.2}, blade(0)},
                               {{8, 4, 14, 15}, blade(0.2)},
                               {{8.75, 3.6, 16.25, 15.1}, blade(0.4)},
                               {{4, 2, 4, 14}, [](Point p) { return p.y < 13; }}};
    struct Case {
        const char* name;
        Outline outline;
        double step;  // how far apart the outline is stood over the sweep
    };
    const Case cases[] = {
        {"a guard's loop", guardLoop(), 0.37},
        {"a square on the samples' rows and columns", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0.5},
        {"a sliver thinner than the samples", {{0, 0}, {6, 0.2}, {6, 0.3}, {0, 0.1}}, 0.25},
        {"a triangle with a flat top", {{0, 0}, {3, 0}, {1.5, 5}}, 0.5},
        {"a crossed loop", {{0, 0}, {5, 5}, {5, 0}, {0, 5}}, 0.5},
        {"a line with no inside", {{0, 0}, {5, 5}}, 0.5},
    };
    // Everywhere, and only a box cutting through the sweep (as a bow's box does).
    const engine::Bounds within[] = {{-100, -100, 100, 100}, {6, 5, 12, 11}};
    for (const Case& c : cases) {
        int met = 0, missed = 0;
        host::SweptGrid grid;
        for (const Pose& pose : poses) grid.addPose(pose.box, pose.paints);
        for (const engine::Bounds& among : within)
            for (double dy = -6; dy <= 16; dy += c.step)
                for (double dx = -10; dx <= 18; dx += c.step) {
                    const Outline o = moved(c.outline, dx, dy);
                    const bool expected = meetsByWalk(poses, o, among);
                    ASSERT_EQ(grid.meets(o, among), expected)
                        << c.name << " moved by " << dx << ", " << dy
                        << (&among == &within[1] ? " within the cut box" : "");
                    ++(expected ? met : missed);
                }
        // Outlines the sweep meets and outlines it misses are both tried; a line has no inside.
        EXPECT_GT(missed, 0) << c.name;
        EXPECT_EQ(met > 0, c.outline.size() > 2) << c.name;
    }
}

TEST(SweptGrid, TheSweepIsReadOnlyWhereAnOutlineReachesAndEachSampleOnce) {
    int reads = 0;
    host::SweptGrid grid;
    grid.addPose({0, 0, 20, 20}, [&](Point p) {
        ++reads;
        return p.x > 30;  // paints nowhere it is sampled: every outline is tried to its end
    });
    const engine::Bounds whole{-100, -100, 100, 100};
    EXPECT_FALSE(grid.meets({{40, 0}, {45, 0}, {45, 5}, {40, 5}}, whole));
    EXPECT_EQ(reads, 0) << "an outline beside the sweep reads none of it";
    for (double x = 0; x <= 12; x += 0.3) EXPECT_FALSE(grid.meets(moved(guardLoop(), x, 0), whole));
    EXPECT_GT(reads, 0);
    EXPECT_LE(reads, 41 * 41) << "a sample read again for another outline";
}

}  // namespace stand_in_swept_grid_test
