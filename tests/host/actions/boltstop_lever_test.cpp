// A gun without a hold-open (`is_no_boltstop`): a bolt-stop lever the user sees turns to its end
// angle under the thumb and springs back, holding and releasing nothing, and the bolt runs home
// on the last round; an invisible stand-in passes the touch on to the part beside it.
#include <gtest/gtest.h>

#include "engine/shapes.hpp"
#include "host/actions/actions.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_hand.hpp"

namespace boltstop_lever_test {

namespace {

using gun_test::GunInHand;

// An upper/lower-receiver rifle whose stop is made a plain turning lever on a gun without a
// hold-open: 0 at rest, 11 degrees pressed.
void makeLeverWithoutHoldOpen(GunInHand& g) {
    host::PartRecord* rec = host::findRecord(g.part("boltstop"));
    ASSERT_TRUE(rec && rec->as<host::BoltStop>());
    rec->type = "rotation_right";
    rec->mech = host::BoltStop{false, 0, 11, true};
    g.part("boltstop")->rotation = 0;
}

}  // namespace

TEST(BoltStopLever, TurnsUnderTheThumbAndSpringsBackHoldingNothing) {
    GunInHand g("hk416a7");
    ASSERT_TRUE(g.loaded());
    makeLeverWithoutHoldOpen(g);
    engine::DisplayObject* stop = g.part("boltstop");

    g.down(0, "boltstop");
    EXPECT_DOUBLE_EQ(stop->rotation, 11);
    g.move(0, 3, 2);
    EXPECT_DOUBLE_EQ(stop->rotation, 11) << "held while the thumb stays";
    g.up(0);
    EXPECT_DOUBLE_EQ(stop->rotation, 0);
    EXPECT_EQ(g.status("bolt").text(), "closed");

    // The last round fired, the bolt runs home on the empty magazine: nothing holds it.
    gun_test::fireTheLastRound(g);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_FALSE(g.status("isBoltstopEnabled").isTrue());
    EXPECT_DOUBLE_EQ(g.h().actions.mechanism.boltTravel(), 0);

    // Drawn back by hand onto the empty magazine and let go, it still runs home; a press on the
    // lever meanwhile changes nothing but the lever.
    g.down(1, "cockhandle");
    g.move(1, 140, 0);
    g.down(0, "boltstop");
    EXPECT_DOUBLE_EQ(stop->rotation, 11);
    g.up(1);
    g.wait(300);
    g.up(0);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("chamber").text(), "empty");
    EXPECT_DOUBLE_EQ(stop->rotation, 0);
}

// The invisible stand-in of a rifle without a lever takes no touch: the part beside it gets it.
TEST(BoltStopLever, AnInvisibleStandInPassesTheTouchOn) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    const auto* rec = host::recordOf<host::BoltStop>(g.part("boltstop"));
    ASSERT_TRUE(rec && rec->is_no_boltstop);
    const double angle = g.part("boltstop")->rotation;
    engine::TouchEvent e;
    for (auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
        e.phase = phase;
        EXPECT_FALSE(g.h().actions.mechanism.touchBoltStop(e));
    }
    EXPECT_EQ(g.part("boltstop")->rotation, angle);
}

// Every registered gun whose stop the user sees but that has no hold-open: the lever turns to its
// end angle while the thumb is on it and back to its start angle after, the bolt left alone.
TEST(BoltStopLever, EveryVisibleStopWithoutHoldOpenSpringsBack) {
    int seen = 0;
    for (const auto* gun : layouts::registeredGuns()) {
        GunInHand g(gun->id);
        ASSERT_TRUE(g.loaded()) << gun->id;
        engine::DisplayObject* stop = g.part("boltstop");
        const auto* rec = host::recordOf<host::BoltStop>(stop);
        if (!rec || !rec->is_no_boltstop || dynamic_cast<engine::Rect*>(stop)) continue;
        SCOPED_TRACE(gun->id);
        ++seen;
        g.down(0, "boltstop");
        EXPECT_DOUBLE_EQ(stop->rotation, rec->end_degree);
        g.up(0);
        EXPECT_DOUBLE_EQ(stop->rotation, rec->start_degree);
        EXPECT_EQ(g.status("bolt").text(), "closed");
    }
    if (seen == 0) GTEST_SKIP() << "no gun has a visible stop without a hold-open";
}

}  // namespace boltstop_lever_test
