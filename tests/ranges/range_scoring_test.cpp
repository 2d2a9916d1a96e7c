// Scoring a shot: the first shape of a target that holds the point, edges included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ranges/scoring.hpp"
#include "tests/range_fixture.hpp"

namespace range_scoring_test {

namespace {

using range_test::table;

// Far enough from an edge to be off it for the hit test, near enough to stay beside it.
constexpr double kNear = 1e-6;

ranges::TargetRecord target(const std::string& range, const std::string& name) {
    auto found = table(range).findTarget(name);
    EXPECT_TRUE(found) << range << " " << name;
    return found.value_or(ranges::TargetRecord{});
}

TEST(RangeHitTest, EdgesOfCirclesAndTrianglesCount) {
    const ranges::HitCircle circle{18, 0, -27};
    struct CircleCase {
        double x, y;
        bool held;
    };
    const CircleCase circleCases[] = {
        {0, -27, true},
        {18, -27, true},
        {0, -45, true},
        {-18, -27, true},
        {0, -9, true},
        {18 - kNear, -27, true},
        {18 + kNear, -27, false},
        {12.727922, -39.727922, true},
        {12.7279, -39.7279 - 0.01, false},
    };
    for (const auto& c : circleCases)
        EXPECT_EQ(ranges::holds(circle, {c.x, c.y}), c.held) << c.x << ", " << c.y;

    // The same triangle in both windings: the hit test does not lean on the data's order.
    const ranges::HitTriangle clockwise{{-20, 37.5, 20, -32.5, 20, 37.5}};
    const ranges::HitTriangle anticlockwise{{-20, 37.5, 20, 37.5, 20, -32.5}};
    struct TriangleCase {
        double x, y;
        bool held;
    };
    const TriangleCase triangleCases[] = {
        {-20, 37.5, true},
        {20, -32.5, true},
        {20, 37.5, true},
        {0, 37.5, true},
        {20, 0, true},
        {0, 2.5, true},
        {10, 10, true},
        {0, 37.5 + kNear, false},
        {20 + kNear, 0, false},
        {-kNear, 2.5 - kNear, false},
        {kNear, 2.5 + kNear, true},
        {-20 - kNear, 37.5, false},
        {21, -34.25, false},
    };
    for (const auto& c : triangleCases) {
        EXPECT_EQ(ranges::holds(clockwise, {c.x, c.y}), c.held) << c.x << ", " << c.y;
        EXPECT_EQ(ranges::holds(anticlockwise, {c.x, c.y}), c.held) << c.x << ", " << c.y;
    }
}

TEST(RangeScoring, PointsOfTheObjectAndPaperTargets) {
    struct Case {
        std::string range, name;
        double x, y;
        int score;
        int place;  // of the first shape that holds the point, from 1; 0 for none
    };
    const Case cases[] = {
        // the board: concentric discs, the bull first
        {"r03", "target_board", 0, -27, 4, 1},
        {"r03", "target_board", 10, -27, 4, 1},
        {"r03", "target_board", 18, -27, 4, 1},
        {"r03", "target_board", 18 + kNear, -27, 2, 2},
        {"r03", "target_board", 30, -27, 2, 2},
        {"r03", "target_board", 50, -27, 2, 3},
        {"r03", "target_board", 80, -27, 2, 4},
        {"r03", "target_board", 0, -27 - 87, 2, 4},
        {"r03", "target_board", 0, -27 + 87 + kNear, 0, 0},
        {"r03", "target_board", 90, -27, 0, 0},
        {"r03", "target_board", 0, 0, 2, 2},
        // the candy jar: four triangles of 2, the body halves overlapping along the diagonal
        {"r71", "target_candyjar", 0, 0, 2, 1},
        {"r71", "target_candyjar", 20, 20, 2, 2},
        {"r71", "target_candyjar", 0, 14, 2, 1},
        {"r71", "target_candyjar", 0, -70, 2, 3},
        {"r71", "target_candyjar", 0, -60, 2, 4},
        {"r71", "target_candyjar", 0, -50, 2, 1},
        {"r71", "target_candyjar", 43.5, -54, 2, 1},
        {"r71", "target_candyjar", -43.5, 82, 2, 2},
        {"r71", "target_candyjar", -29, -82.5, 2, 3},
        {"r71", "target_candyjar", 44, -54.5, 2, 1},
        {"r71", "target_candyjar", 35, -60, 0, 0},
        {"r71", "target_candyjar", 44 + kNear, -54.5, 0, 0},
        {"r71", "target_candyjar", 0, 83.5, 0, 0},
        // the watermelon: one disc of 3
        {"r03", "target_watermelon", 0, 0, 3, 1},
        {"r03", "target_watermelon", 0, 48, 3, 1},
        {"r03", "target_watermelon", -49, 0, 3, 1},
        {"r03", "target_watermelon", 0, 49 + kNear, 0, 0},
        {"r03", "target_watermelon", 35, 35, 0, 0},
        // the can: a rectangle of 4 but for a thin wedge along its left edge
        {"r03", "target_can", -10, -10, 4, 1},
        {"r03", "target_can", 19.5, -32, 4, 1},
        {"r03", "target_can", 10, 10, 4, 2},
        {"r03", "target_can", -19.2, 0, 4, 1},
        {"r03", "target_can", -19.5, 2.5, 4, 1},
        {"r03", "target_can", -19.5, -32, 0, 0},
        {"r03", "target_can", -19.9, 0, 0, 0},
        {"r03", "target_can", -19.5 - kNear, 2.5, 0, 0},
        {"r03", "target_can", 20, 37.5, 4, 2},
        {"r03", "target_can", 0, 37.5, 4, 2},
        {"r03", "target_can", 0, 37.5 + kNear, 0, 0},
        {"r03", "target_can", 0, -32.5, 4, 1},
        {"r03", "target_can", 0, -32.5 - kNear, 0, 0},
        // the paper sheet: two halves of 1 along the diagonal
        {"zero_short", "target_paper01", 134, 0, 1, 1},
        {"zero_short", "target_paper01", 0, -364, 1, 1},
        {"zero_short", "target_paper01", 100, -300, 1, 1},
        {"zero_short", "target_paper01", -139, 0, 1, 2},
        {"zero_short", "target_paper01", 0, 0, 1, 2},
        {"zero_short", "target_paper01", -100, 200, 1, 2},
        {"zero_short", "target_paper01", -2.5, -42.5, 1, 1},
        {"zero_short", "target_paper01", 135, 0, 1, 1},
        {"zero_short", "target_paper01", -140, 280, 1, 2},
        {"zero_short", "target_paper01", 136, 0, 0, 0},
        {"zero_short", "target_paper01", -141, 0, 0, 0},
        {"zero_short", "target_paper01", 0, 281, 0, 0},
        {"zero_short", "target_paper01", 0, -365 - kNear, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        const auto record = target(c.range, c.name);
        EXPECT_EQ(ranges::score(record, {c.x, c.y}), c.score);
        const auto place = ranges::hitPlace(record, {c.x, c.y});
        EXPECT_EQ(place ? static_cast<int>(*place) + 1 : 0, c.place);
    }
}

TEST(RangeScoring, PointsOfTheFigures) {
    struct Case {
        std::string name;
        double x, y;
        int score;
    };
    const Case cases[] = {
        {"target_zombie01", 117.941, -265.502, 3},  // in the head circle, beside the core
        {"target_zombie01", 0, -400, 0},            // above every shape
        {"target_man01", -201, 370, 1},             // the outlying circle
        {"target_man01", -201, 370 + 10 + kNear, 0},
        {"target_man02", -201, 370, 0},
        {"target_man03", -180, 381.5, 1},
        {"target_man03", -180 - 10, 381.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(ranges::score(target("r01", c.name), {c.x, c.y}), c.score);
    }
}

// The zones every figure's circles fix, whatever its triangles: the circles come first, so a
// point of a circle scores the circle's score; above a head that tops its figure lies nothing.
TEST(RangeScoring, TheCirclesOfEveryFigureScoreAsListed) {
    const auto& r01 = table("r01");
    for (const auto& record : r01.allTargets()) {
        SCOPED_TRACE(record.name);
        const auto& head = *record.shape[record.category == "nontarget" ? 0 : 1].circle();
        const int headScore = record.category == "nontarget" ? 4 : 3;
        const double top = head.y - head.r;
        EXPECT_EQ(ranges::score(record, {head.x, top + kNear}), headScore);
        EXPECT_EQ(ranges::score(record, {head.x - head.r + kNear, head.y}), headScore);
        EXPECT_EQ(ranges::score(record, {head.x + head.r - kNear, head.y}), headScore);
        EXPECT_EQ(ranges::score(record, {head.x, head.y}), 4);

        bool headTopsFigure = true;  // every triangle lies lower than the head's top
        for (const auto& shape : record.shape)
            if (const auto* t = shape.triangle())
                for (int i = 1; i < 6; i += 2) headTopsFigure = headTopsFigure && t->val[i] > top;
        if (headTopsFigure) {
            EXPECT_EQ(ranges::score(record, {head.x, top - kNear}), 0);
        }

        if (record.category != "nontarget") {
            const auto& core = *record.shape[0].circle();
            const auto& body = *record.shape[2].circle();
            EXPECT_EQ(ranges::score(record, {core.x, core.y}), 4);
            EXPECT_EQ(ranges::score(record, {core.x + core.r - kNear, core.y}), 4);
            EXPECT_EQ(ranges::score(record, {core.x + core.r + kNear, core.y}), 3);
            EXPECT_EQ(ranges::score(record, {body.x, body.y}), 2);
            EXPECT_EQ(ranges::score(record, {body.x, body.y + body.r - kNear}), 2);
            EXPECT_EQ(ranges::score(record, {body.x - body.r, body.y}), 2);
        }
    }
}

// Two torso halves of target_zombie_crawl03 meet along a seam about a unit wide: inside the body
// circle the circle scores there, and beyond it the torso is closed, so no shot falls through.
TEST(RangeScoring, ACrawlingZombiesTorsoHasNoSeam) {
    const auto zombie = target("r01", "target_zombie_crawl03");
    const auto& body = *zombie.shape[2].circle();
    // the edges of the two halves that face each other, as x along y
    auto left = [](double y) { return 22 - 83 * (y + 103.5) / 226; };
    auto right = [](double y) { return 19 - 79 * (y + 92.5) / 215; };
    int outside = 0;
    for (double y = -92.5; y <= 122.5; y += 0.5) {
        const engine::Point seam{(left(y) + right(y)) / 2, y};
        const double fromBody = std::hypot(seam.x - body.x, seam.y - body.y);
        if (fromBody <= body.r) {
            EXPECT_EQ(ranges::score(zombie, seam), 2) << y;
        } else if (fromBody > body.r + 0.5) {
            EXPECT_EQ(ranges::score(zombie, seam), 1) << y;
            ++outside;
        }
    }
    EXPECT_GT(outside, 300);
}

// Scores never rise along a shape list, so the first shape that holds a point is the best one
// there: the rule that scores and the rule of the highest score agree everywhere.
TEST(RangeScoring, FirstHoldingShapeScoresHighest) {
    for (const auto& range : range_test::kOneRangeOfEachSet)
        for (const auto& record : table(range).allTargets()) {
            int disagreements = 0;
            for (double y = -420; y <= 420; y += 2.5)
                for (double x = -260; x <= 300; x += 2.5) {
                    int best = 0;
                    for (const auto& shape : record.shape)
                        if (ranges::holds(shape, {x, y})) best = std::max(best, shape.score);
                    disagreements += ranges::score(record, {x, y}) != best;
                }
            EXPECT_EQ(disagreements, 0) << record.name;
        }
}

}  // namespace

namespace {

// A point beyond any target's reach, or no number at all, misses every zone of every target:
// no difference or product of the hit test can overflow to NaN or infinity and pass for a hit.
TEST(RangeHitTest, PointsOutOfReachMissEveryZone) {
    const double huge = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double beyond = ranges::kMaxCoordinate * (1 + 1e-9);
    const engine::Point points[] = {{1e308, 1e308}, {-1e308, 1e308}, {huge, -huge}, {1e308, 0},
                                    {0, -1e308},    {inf, 0},        {0, -inf},     {nan, 0},
                                    {0, nan},       {beyond, 0},     {0, -beyond},  {1e154, 1e154}};
    long tried = 0;
    for (const std::string& range : range_test::kOneRangeOfEachSet)
        for (const ranges::TargetRecord& t : table(range).allTargets())
            for (const ranges::HitShape& shape : t.shape)
                for (const engine::Point& p : points) {
                    ++tried;
                    EXPECT_FALSE(ranges::holds(shape, p))
                        << range << " " << t.name << " at " << p.x << ", " << p.y;
                }
    EXPECT_GT(tried, 0);
    // Zones built past the reach (never read from a table) hold nothing either.
    const ranges::HitTriangle wide{{-1e308, -1e308, 1e308, -1e308, 0, 1e308}};
    EXPECT_FALSE(ranges::holds(wide, {0, 0}));
    const ranges::HitCircle vast{1e308, 0, 0};
    EXPECT_FALSE(ranges::holds(vast, {0, 0}));
}

}  // namespace

}  // namespace range_scoring_test
