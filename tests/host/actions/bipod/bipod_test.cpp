// The shared built-in bipod action on a bolt-action rifle's bipod, its records altered into the
// other kinds of bipod: feet that slide out, or fixed feet drawn longer as the legs come down
// (open_scale); a tap on fixed feet works the legs; the pose the gun is measured in; the legs
// worked by the shared dispatch whatever the family.
#include "host/actions/bipod/bipod.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"

namespace bipod_test {

namespace {

using engine::TouchPhase;

// The first registered bolt-action rifle whose built-in bipod has legs (their feet slide), on
// its own stage.
class BipodGun {
  public:
    BipodGun() {
        for (const auto* g : layouts::registeredGuns()) {
            if (g->family != "bolt_action" || !s_.load(g->id)) continue;
            if (h().parts.has("bipod_foot")) return;
        }
        ADD_FAILURE() << "no gun has a built-in bipod with legs";
    }
    host::Host& h() { return *s_.host(); }
    engine::DisplayObject* part(const std::string& name) { return h().parts.get(name); }
    bool status(const std::string& key) { return h().gunStatus.get(key).isTrue(); }
    void tap(const std::string& name) {
        engine::Bounds b = part(name)->contentBounds();
        double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        s_.stage().touches().dispatch(TouchPhase::Began, 0, x, y);
        s_.stage().touches().dispatch(TouchPhase::Ended, 0, x, y);
        s_.advance(1000);
    }

  private:
    app::GunSession s_;
};

TEST(Bipod, FeetSlideOrGrowAsTheirRecordsSay) {
    struct Case {
        const char* name;
        std::optional<double> open_scale;
        bool feetFixed;
    } cases[] = {
        {"sliding feet", std::nullopt, false},
        {"fixed feet drawn longer open", 0.3, true},
        {"sliding feet drawn longer open", 0.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BipodGun g;
        auto* fold = host::recordOf<host::LegFold>(g.part("bipod_foot"));
        auto* ext = host::recordOf<host::LegExtension>(g.part("bipod_foot2"));
        ASSERT_TRUE(fold && ext);
        fold->open_scale = c.open_scale;
        if (c.feetFixed) ext->end_anchorX = ext->start_anchorX;
        const double grown = 1 + c.open_scale.value_or(0);
        auto feetScale = [&](double expected) {
            for (const char* foot : {"bipod_foot2", "bipod_foot_far2"})
                EXPECT_NEAR(g.part(foot)->xScale, expected, 1e-9) << foot;
            // The upper sections keep their length.
            for (const char* leg : {"bipod_foot", "bipod_foot_far"})
                EXPECT_NEAR(g.part(leg)->xScale, 1, 1e-9) << leg;
        };

        g.tap("bipod_foot");
        EXPECT_TRUE(g.status("isBipodOpen"));
        EXPECT_NEAR(g.part("bipod_foot2")->rotation, fold->end_degree, 1e-9);
        feetScale(grown);

        // A tap on the feet: out where they slide; where they cannot, it folds the legs.
        g.tap("bipod_foot2");
        EXPECT_EQ(g.status("isBipodOpen"), !c.feetFixed);
        EXPECT_EQ(g.status("isBipodFootOut"), !c.feetFixed);
        if (!c.feetFixed) {
            EXPECT_NEAR(g.part("bipod_foot2")->anchorX, ext->end_anchorX, 1e-9);
            g.tap("bipod_foot");
        }
        EXPECT_FALSE(g.status("isBipodOpen"));
        EXPECT_NEAR(g.part("bipod_foot")->rotation, fold->start_degree, 1e-9);
        EXPECT_NEAR(g.part("bipod_foot2")->anchorX, ext->start_anchorX, 1e-9);
        feetScale(1);
    }
}

// The feet slide only on legs that are down. Folded, they are part of the folded legs (a tap on
// them unfolds the legs, as the bolt-action rifles' tests show): a finger that takes them turns
// the legs right down, and its lift leaves the feet in.
TEST(Bipod, AFingerOnTheFoldedFeetTurnsTheLegs) {
    BipodGun g;
    host::BipodAction& bipod = g.h().actions.builtInBipod;
    engine::DisplayObject* foot = g.part("bipod_foot");
    const auto* fold = host::recordOf<host::LegFold>(foot);
    ASSERT_TRUE(fold);
    const engine::Point pivot = foot->parent()->localToContent({foot->x, foot->y});
    // A finger further out than the upper section is long, turned from the folded angle round
    // to the one the legs stand down at.
    auto at = [&](double degree) {
        const double r = foot->width() * 1.2, a = degree * std::numbers::pi / 180;
        return engine::Point{pivot.x + r * std::cos(a), pivot.y + r * std::sin(a)};
    };
    const engine::Point from = at(fold->start_degree);
    const engine::Point to = at(fold->end_degree);
    auto touch = [&](TouchPhase phase, double x, double y) {
        bipod.touchFeet(engine::TouchEvent{phase, 0, x, y, from.x, from.y});
    };
    touch(TouchPhase::Began, from.x, from.y);
    for (int step = 1; step <= 4; ++step) {
        const double t = step / 4.0;
        touch(TouchPhase::Moved, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    touch(TouchPhase::Ended, to.x, to.y);
    for (int frame = 0; frame < 60; ++frame) bipod.update(1000.0 / 60);
    EXPECT_DOUBLE_EQ(bipod.legsAt, 1);
    EXPECT_DOUBLE_EQ(bipod.feetAt, 0);
}

// The gun's room is measured with the legs down and the feet out, then the bipod stands as it
// did, folded.
TEST(Bipod, MeasuredPoseIsDownAndOutAndPutBack) {
    BipodGun g;
    auto* fold = host::recordOf<host::LegFold>(g.part("bipod_foot"));
    auto* ext = host::recordOf<host::LegExtension>(g.part("bipod_foot2"));
    ASSERT_TRUE(fold && ext);
    fold->open_scale = 0.3;
    host::BipodAction bipod(g.h());
    int measured = 0;
    bipod.eachPose([&] {
        ++measured;
        EXPECT_NEAR(g.part("bipod_foot_far")->rotation, fold->end_degree, 1e-9);
        EXPECT_NEAR(g.part("bipod_foot2")->anchorX, ext->end_anchorX, 1e-9);
        EXPECT_NEAR(g.part("bipod_foot2")->xScale, 1.3, 1e-9);
    });
    EXPECT_EQ(measured, 1);
    EXPECT_NEAR(g.part("bipod_foot_far")->rotation, fold->start_degree, 1e-9);
    EXPECT_NEAR(g.part("bipod_foot2")->anchorX, ext->start_anchorX, 1e-9);
    EXPECT_NEAR(g.part("bipod_foot2")->xScale, 1, 1e-9);
    EXPECT_DOUBLE_EQ(bipod.legsAt, 0);
    EXPECT_DOUBLE_EQ(bipod.feetAt, 0);
}

// The legs belong to the shared dispatch, not to a family's mechanism: with none, a tap still
// unfolds them and the frames bring them down; the gun is measured with them folded and down in
// each of the bolt's poses, and they stand as they did afterwards.
TEST(Bipod, TheSharedMechanismWorksAndMeasuresTheLegs) {
    BipodGun g;
    g.h().actions.family.reset();
    auto* fold = host::recordOf<host::LegFold>(g.part("bipod_foot"));
    ASSERT_TRUE(fold);
    g.tap("bipod_foot");
    EXPECT_TRUE(g.status("isBipodOpen"));
    EXPECT_NEAR(g.part("bipod_foot_far")->rotation, fold->end_degree, 1e-9);
    g.tap("bipod_foot");
    EXPECT_FALSE(g.status("isBipodOpen"));

    int folded = 0, down = 0, other = 0;
    g.h().actions.mechanism.eachPose([&] {
        const double at = g.part("bipod_foot_far")->rotation;
        (std::abs(at - fold->start_degree) < 1e-9 ? folded
         : std::abs(at - fold->end_degree) < 1e-9 ? down
                                                  : other)++;
    });
    EXPECT_EQ(folded, down);
    EXPECT_GE(down, 2) << "the legs down with the bolt home and drawn back";
    EXPECT_EQ(other, 0);
    EXPECT_NEAR(g.part("bipod_foot_far")->rotation, fold->start_degree, 1e-9);
}

// Legs swung down, then the mount with its legs taken off fitted in its place: the status no
// longer says the bipod stands open, and a bipod with legs fitted again starts folded.
TEST(Bipod, LegsTakenAwayLeaveNothingOpen) {
    app::GunSession s;
    ASSERT_TRUE(s.load("g36"));
    host::Host& h = *s.host();
    auto fitBipod = [&](std::optional<std::string> id) {
        host::Request r = h.custom.requestFor("bipod", std::nullopt);
        r.parts_id = std::move(id);
        r.is_replace = true;
        s.module()->generateParts(r);
        s.advance(100);
    };
    fitBipod("bipod01");
    ASSERT_TRUE(h.parts.has("bipod_foot"));
    engine::Bounds b = h.parts.get("bipod_foot")->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    s.stage().touches().dispatch(TouchPhase::Began, 0, x, y);
    s.stage().touches().dispatch(TouchPhase::Ended, 0, x, y);
    s.advance(1000);
    ASSERT_TRUE(h.gunStatus.get("isBipodOpen").isTrue());

    fitBipod("bipod00");
    ASSERT_FALSE(h.parts.has("bipod_foot"));
    EXPECT_FALSE(h.gunStatus.get("isBipodOpen").isTrue());
    EXPECT_EQ(h.gunStatus.get("bipodDegree").number(), 0);

    fitBipod("bipod01");
    EXPECT_FALSE(h.gunStatus.get("isBipodOpen").isTrue());
    EXPECT_EQ(h.parts.get("bipod_foot")->rotation, 0);
}

// Legs taken by a finger on their way down, turned a little and the touch then taken away
// (cancelled): they go on down to where the tap sent them, as do legs a cancelled tap caught.
TEST(Bipod, ACancelledTouchLeavesTheLegsGoingWhereTheyWereBound) {
    for (const bool drags : {true, false}) {
        SCOPED_TRACE(drags ? "a drag" : "a tap");
        BipodGun g;
        host::BipodAction& bipod = g.h().actions.builtInBipod;
        engine::DisplayObject* foot = g.part("bipod_foot");
        const engine::Point pivot = foot->parent()->localToContent({foot->x, foot->y});
        bipod.unfold();
        bipod.update(1000.0 / 60 * 3);
        ASSERT_GT(bipod.legsAt, 0);
        ASSERT_LT(bipod.legsAt, 1);
        auto touch = [&](TouchPhase phase, double dy) {
            bipod.touchLegs(
                engine::TouchEvent{phase, 0, pivot.x + 60, pivot.y + dy, pivot.x + 60, pivot.y});
        };
        touch(TouchPhase::Began, 0);
        if (drags) touch(TouchPhase::Moved, 20);
        // Taken away, the touch ends where it began.
        touch(TouchPhase::Cancelled, 0);
        for (int frame = 0; frame < 60; ++frame) bipod.update(1000.0 / 60);
        EXPECT_DOUBLE_EQ(bipod.legsAt, 1);
        EXPECT_TRUE(g.status("isBipodOpen"));
    }
}

// A gun without a bipod with legs: the action takes no touch and measures the gun as it is.
TEST(Bipod, GunWithoutLegsIsLeftAlone) {
    app::GunSession s;
    ASSERT_TRUE(s.load("ak47"));
    ASSERT_FALSE(s.host()->parts.has("bipod_foot"));
    host::BipodAction bipod(*s.host());
    EXPECT_FALSE(bipod.follow());
    engine::TouchEvent tap;
    tap.phase = TouchPhase::Ended;
    EXPECT_FALSE(bipod.touchLegs(tap));
    EXPECT_FALSE(bipod.touchFeet(tap));
    int measured = 0;
    bipod.eachPose([&] { ++measured; });
    EXPECT_EQ(measured, 1);
    bipod.update(1000);
    EXPECT_FALSE(s.host()->gunStatus.has("isBipodOpen"));
}

}  // namespace

}  // namespace bipod_test
