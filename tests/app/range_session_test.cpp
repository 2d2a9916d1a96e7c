// The range as it is played: where shots land, what they score, targets that fall and come back,
// and the table each range brings.
#include "app/range_session.hpp"

#include <gtest/gtest.h>

#include <set>

#include "app/range_commands.hpp"
#include "ranges/target_art_cache.hpp"

namespace range_session_test {

namespace {

// The content size each session is laid out for. The bounds in the layout test and the empty-space
// aim point are worked out from the same two values, so they move together.
constexpr double kW = 1280, kH = 720;

app::RangeSession range(const std::string& name) {
    return app::RangeSession::load(app::rangesDir(), name, kW, kH);
}

// Returns a position in targets(). An unknown name marks the test as failed and yields 0, so the
// caller carries on with the wrong target and later failures may only follow from this one.
size_t indexOf(const app::RangeSession& r, const std::string& name) {
    for (size_t i = 0; i < r.targets().size(); ++i)
        if (r.targets()[i].record.name == name) return i;
    ADD_FAILURE() << "no target " << name << " on " << r.range();
    return 0;
}

// The content point of a point of a target's frame.
engine::Point onScreen(const app::RangeTarget& t, engine::Point frame) {
    // The offset is in frame units, so it is added before scaling. With place.x 100, frame.x 30,
    // offsetX 10 and scale 0.5 the result is 100 + 40 * 0.5 = 120.
    return {t.place.x + (frame.x + t.record.offsetX) * t.scale,
            t.place.y + (frame.y + t.record.offsetY) * t.scale};
}

// The centre of one of a target's circles, on the content area.
engine::Point circleCentre(const app::RangeSession& r, const std::string& name, size_t shape) {
    const app::RangeTarget& t = r.targets()[indexOf(r, name)];
    const ranges::HitCircle* c = t.record.shape.at(shape).circle();
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value. A
    // shape that is not a circle gives null here, and the default point is returned instead of
    // reading through it.
    EXPECT_NE(c, nullptr) << name << " shape " << shape;
    return c ? onScreen(t, {c->x, c->y}) : engine::Point{};
}

}  // namespace

TEST(RangeSession, ShotsScoreTheZoneTheyLandIn) {
    struct Case {
        const char* what;
        const char* target;  // "" for empty space
        size_t shape;
        int zone, points, hits, nonTargetHits;
        bool downed;
    };
    // Zone and points are separate columns because they can differ: a person's head is still zone
    // 4, but it costs the penalty and counts under nonTargetHits, not hits.
    const Case cases[] = {
        {"head core", "target_zombie01", 0, 4, 4, 1, 0, true},
        {"body circle", "target_zombie02", 2, 2, 2, 1, 0, true},
        {"person's head", "target_man01", 0, 4, -app::RangeSession::kNonTargetPenalty, 0, 1, false},
        {"empty space", "", 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case, so the totals checked below come from one shot alone.
        app::RangeSession r = range("r01");
        const bool empty = std::string(c.target).empty();
        // Above the figures, below the top of the screen, nothing stands.
        const engine::Point at =
            empty ? engine::Point{kW / 2, 60} : circleCentre(r, c.target, c.shape);
        r.setAim(at);
        const app::RangeShot shot = r.fire();
        EXPECT_EQ(shot.zoneScore, c.zone);
        EXPECT_EQ(shot.points, c.points);
        EXPECT_EQ(shot.target.has_value(), !empty);
        // `target` is an optional index into targets(), empty on a miss, so it may be read only
        // when something was hit.
        if (!empty) {
            EXPECT_EQ(r.targets()[*shot.target].record.name, c.target);
        }
        EXPECT_EQ(r.score(), c.points);
        // A miss is counted as a shot as well: the empty-space case expects 1 here with no hits.
        EXPECT_EQ(r.shotCount(), 1);
        EXPECT_EQ(r.hits(), c.hits);
        EXPECT_EQ(r.nonTargetHits(), c.nonTargetHits);
        if (!empty) {
            EXPECT_EQ(r.targets()[*shot.target].down, c.downed);
        }
        // A fallen target takes no second hit where it stood; a person still stands.
        const app::RangeShot again = r.fireAt(at);
        // Working it through: target_zombie01 has fallen, so nothing is hit; target_man01 stands
        // and is hit again; empty space gives no target either time.
        EXPECT_EQ(again.target.has_value(), !empty && !c.downed);
    }
}

TEST(RangeSession, RebornTargetsStandAgainAfterTheDelayOthersStayDown) {
    app::RangeSession r = range("r01");
    // Both indices are kept for the whole test, which relies on targets holding their positions
    // while they fall, return and are reset.
    const size_t crawler = indexOf(r, "target_zombie_crawl01");
    const size_t standing = indexOf(r, "target_zombie03");
    r.fireAt(circleCentre(r, "target_zombie_crawl01", 0));
    r.fireAt(circleCentre(r, "target_zombie03", 0));
    ASSERT_TRUE(r.targets()[crawler].down);
    ASSERT_TRUE(r.targets()[standing].down);
    // Probes the exact edge: one millisecond short of the delay the crawler is still down, and the
    // next one raises it. Time must therefore add up across calls to advance.
    r.advance(app::RangeSession::kRebornMs - 1);
    EXPECT_TRUE(r.targets()[crawler].down);
    r.advance(1);
    EXPECT_FALSE(r.targets()[crawler].down);
    EXPECT_TRUE(r.targets()[standing].down);
    EXPECT_EQ(r.fireAt(circleCentre(r, "target_zombie_crawl01", 0)).points, 4);
    // Four points from this last shot and eight from the two earlier ones; coming back does not
    // take away what the first hit scored.
    EXPECT_EQ(r.score(), 12);
    r.reset();
    EXPECT_FALSE(r.targets()[standing].down);
    EXPECT_EQ(r.score(), 0);
    EXPECT_EQ(r.shotCount(), 0);
}

TEST(RangeSession, EveryRangesPicturesFitTheTargetArtBudgetTogether) {
    // Changing ranges back and forth never draws a picture twice: all of them are kept at once.
    ranges::TargetArtCache art;
    for (const std::string& name : app::rangeCycle(app::rangesDir())) {
        const app::RangeSession laidOut = range(name);
        for (const app::RangeTarget& t : laidOut.targets())
            art.picture(t.record, t.pictureResolution());
    }
    // An empty cache would pass both checks below, with 0 drawn for 0 held and 0 bytes within the
    // budget.
    ASSERT_GT(art.size(), 0u);
    // A picture dropped to make room would leave fewer held than drawn, so equality means each was
    // drawn once and kept.
    EXPECT_EQ(art.drawnCount(), long(art.size()));
    EXPECT_LE(art.bytes(), art.budget()) << "pictures of every range: " << art.bytes();
}

TEST(RangeSession, EachRangeBringsItsTableLaidOutOnScreen) {
    const std::set<std::string> zombie = {
        "target_zombie01",       "target_zombie02",       "target_zombie03",
        "target_zombie_crawl01", "target_zombie_crawl02", "target_zombie_crawl03",
        "target_man01",          "target_man02",          "target_man03",
        "target_woman01",        "target_woman02",        "target_woman03"};
    const std::set<std::string> object = {"target_board", "target_candyjar", "target_watermelon",
                                          "target_can"};
    const std::pair<const char*, std::set<std::string>> cases[] = {
        {"r01", zombie},
        {"r70", zombie},
        {"r03", object},
        {"r71", object},
        {"zero_short", {"target_paper01"}}};
    // Changes whenever a range is added to or removed from the cycle; the cases above are a sample
    // of the ranges, not the full list.
    EXPECT_EQ(app::rangeCycle(app::rangesDir()).size(), 10u);
    for (const auto& [name, want] : cases) {
        SCOPED_TRACE(name);
        app::RangeSession r = range(name);
        EXPECT_EQ(r.range(), name);
        std::set<std::string> names;
        for (const app::RangeTarget& t : r.targets()) {
            names.insert(t.record.name);
            EXPECT_GT(t.scale, 0);
            EXPECT_LE(t.scale, 1);
            // Every zone on the content area, clear of the figures shown at the top and of the
            // buttons at the bottom.
            for (const ranges::HitShape& s : t.record.shape) {
                // Two opposite corners of its bounding square stand for a circle: centre (50, 40)
                // with radius 10 gives (40, 30) and (60, 50). That is enough, because onScreen
                // shifts and scales both axes by one positive factor. A triangle's six values are
                // read as three x, y pairs.
                std::vector<engine::Point> corners;
                if (const auto* c = s.circle())
                    corners = {{c->x - c->r, c->y - c->r}, {c->x + c->r, c->y + c->r}};
                else
                    for (size_t i = 0; i < 6; i += 2)
                        corners.push_back({s.triangle()->val[i], s.triangle()->val[i + 1]});
                for (engine::Point p : corners) {
                    engine::Point q = onScreen(t, p);
                    EXPECT_GE(q.x, 0) << t.record.name;
                    EXPECT_LE(q.x, kW) << t.record.name;
                    EXPECT_GE(q.y, 100) << t.record.name;
                    // With kH at 720 the lowest y allowed is 652.
                    EXPECT_LE(q.y, kH - 68) << t.record.name;
                }
            }
        }
        EXPECT_EQ(names, want);
    }
    // An unknown range name must throw while loading, not give a session without targets.
    EXPECT_THROW(range("r99"), ranges::TargetTableError);
}

}  // namespace range_session_test
