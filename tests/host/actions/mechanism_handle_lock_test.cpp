// The charging handle that locks the bolt back (a bolt with `cock_up`): drawn to the end of its
// stroke and lifted there it sits in its notch and holds the bolt open; a touch presses it down
// and the bolt runs home, chambering; a gun without the notch racks as ever. Where the cocker is
// only an unseen mark (the aug rifles, bm4), the hand draws the bolt by the handle alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/sprite.hpp"
#include "tests/gun_hand.hpp"

namespace mechanism_handle_lock_test {

namespace {

using gun_test::GunInHand;

struct Stroke {
    double back, lift, forward;  // drawn back, then lifted (up the screen), then eased forward
};

// One touch on the handle: drawn back, lifted, eased forward, let go.
void work(GunInHand& g, Stroke s) {
    g.down(0, "cockhandle");
    g.move(0, s.back, 0);
    if (s.lift != 0) g.move(0, 0, -s.lift);
    if (s.forward != 0) g.move(0, -s.forward, 0);
    g.up(0);
    g.wait(300);
}

double endOfStroke(GunInHand& g) {
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    return t ? t->end_x - t->start_x : 0;
}

// Only a handle at the very end of its stroke, lifted all the way and let go there, stays back.
TEST(HandleLock, LiftedAtTheEndOfItsStrokeItHoldsTheBoltBack) {
    struct Case {
        const char* what;
        Stroke stroke;
        bool locked;
    };
    const Case cases[] = {
        {"drawn to the end and lifted", {150, 12, 0}, true},
        {"drawn to the end, not lifted", {150, 0, 0}, false},
        {"lifted short of the notch", {150, 6, 0}, false},
        {"lifted short of the end of the stroke", {120, 12, 0}, false},
        {"lifted, then eased forward out of the notch", {150, 12, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunInHand g("auga1");
        ASSERT_TRUE(g.loaded());
        g.h().actions.mechanism.setMagazineRounds(5);
        auto* handle = dynamic_cast<engine::Sprite*>(g.part("cockhandle"));
        ASSERT_NE(handle, nullptr);
        work(g, c.stroke);
        EXPECT_EQ(g.status("isHandleLocked").isTrue(), c.locked);
        EXPECT_DOUBLE_EQ(g.h().actions.mechanism.boltTravel(), c.locked ? endOfStroke(g) : 0);
        EXPECT_EQ(g.status("bolt").text(), c.locked ? "open" : "closed");
        EXPECT_EQ(handle->frame(), c.locked ? handle->length() : 1);
        // Locked back, the round was not fed; let go, it was.
        EXPECT_EQ(g.status("chamber").text(), c.locked ? "empty" : "round");
    }
}

// Locked back the bolt stays put and the trigger does nothing; a touch on the handle presses it
// down out of the notch and the bolt runs home with the top round.
TEST(HandleLock, PressedDownItLetsTheBoltRunHomeAndChamber) {
    GunInHand g("auga1");
    ASSERT_TRUE(g.loaded());
    auto& m = g.h().actions.mechanism;
    m.setMagazineRounds(5);
    work(g, {150, 12, 0});
    ASSERT_TRUE(g.status("isHandleLocked").isTrue());
    g.said();
    g.tap("trigger");
    g.wait(500);
    const auto said = g.said();
    EXPECT_NE(std::find(said.begin(), said.end(), "notice bolt_open"), said.end());
    EXPECT_DOUBLE_EQ(m.boltTravel(), endOfStroke(g)) << "nothing sends the locked bolt home";
    EXPECT_EQ(g.status("firedRounds").integer(), 0);

    g.played();
    g.tap("cockhandle");
    EXPECT_FALSE(g.status("isHandleLocked").isTrue());
    g.wait(300);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), 4);
    EXPECT_EQ(g.frame("cockhandle"), 1);
    const auto played = g.played();
    EXPECT_NE(std::find(played.begin(), played.end(), "auga1/slide_push1"), played.end());

    // The press only released it: the next touch draws the bolt again.
    work(g, {150, 0, 0});
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_EQ(g.status("ejectedRounds").integer(), 1) << "racked again, the round came out";
}

// On an empty magazine the released bolt is caught by the hold-open of a gun that has one
// (auga3's push stop); auga1 has none and the bolt runs home.
TEST(HandleLock, ReleasedOnAnEmptyMagazine) {
    struct Case {
        const char* gun;
        const char* bolt;
    };
    for (const Case& c : {Case{"auga1", "closed"}, Case{"auga3", "held"}}) {
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.h().actions.mechanism.setMagazineRounds(0);
        work(g, {150, 12, 0});
        ASSERT_TRUE(g.status("isHandleLocked").isTrue());
        g.tap("cockhandle");
        g.wait(300);
        EXPECT_EQ(g.status("bolt").text(), c.bolt);
        EXPECT_EQ(g.status("chamber").text(), "empty");
    }
}

// A bolt without `cock_up` has no notch: lifted at the end of its stroke it runs home as ever.
TEST(HandleLock, ABoltWithoutTheNotchRunsHome) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    g.h().actions.mechanism.setMagazineRounds(5);
    work(g, {300, 12, 0});
    EXPECT_FALSE(g.status("isHandleLocked").isTrue());
    EXPECT_DOUBLE_EQ(g.h().actions.mechanism.boltTravel(), 0);
    EXPECT_EQ(g.status("chamber").text(), "round");
}

// A drag that starts on the unseen cocker, off the handle, leaves the bolt where it is.
TEST(HandleLock, TheUnseenCockerTakesNoHand) {
    for (const char* gun : {"auga1", "auga3", "bm4"}) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        const engine::Bounds cocker = g.part("cocker")->contentBounds();
        const engine::Bounds handle = g.part("cockhandle")->contentBounds();
        auto onHandle = [&](engine::Point p) {
            return p.x >= handle.xMin && p.x <= handle.xMax && p.y >= handle.yMin &&
                   p.y <= handle.yMax;
        };
        std::optional<engine::Point> at;
        for (engine::Point p : {engine::Point{cocker.xMin + 3, cocker.yMin + 3},
                                engine::Point{cocker.xMin + 3, cocker.yMax - 3},
                                engine::Point{cocker.xMax - 3, cocker.yMin + 3},
                                engine::Point{cocker.xMax - 3, cocker.yMax - 3}})
            if (!onHandle(p) && !at) at = p;
        ASSERT_TRUE(at.has_value()) << "the cocker lies wholly under the handle";
        auto& touches = g.session().stage().touches();
        touches.dispatch(engine::TouchPhase::Began, 0, at->x, at->y);
        for (int i = 1; i <= 10; ++i) {
            g.wait(1000.0 / 60);
            touches.dispatch(engine::TouchPhase::Moved, 0, at->x + 10 * i, at->y);
        }
        EXPECT_DOUBLE_EQ(g.h().actions.mechanism.boltTravel(), 0);
        touches.dispatch(engine::TouchPhase::Ended, 0, at->x + 100, at->y);
        g.wait(300);
        EXPECT_EQ(g.status("bolt").text(), "closed");
    }
}

}  // namespace

}  // namespace mechanism_handle_lock_test
