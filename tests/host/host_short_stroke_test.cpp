// A stroke of the bolt short of the one that works it says so: a self-loading bolt let go short
// of its cocking point (though past its feed point), and a manual bolt drawn far enough to throw
// out the case but pushed home short of its feed point. The whole stroke, to the end of the
// travel and no further, works it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/gun_hand.hpp"

namespace host_short_stroke_test {

namespace {

using gun_test::GunInHand;

bool saidShort(GunInHand& g) {
    const std::vector<std::string> said = g.said();
    return std::find(said.begin(), said.end(), "notice short_stroke") != said.end();
}

}  // namespace

TEST(ShortStroke, ASelfLoaderLetGoShortOfCockingSaysSoAndTheWholeStrokeCocks) {
    struct Case {
        double share;  // of the bolt's travel the hand draws
        bool cocked, told;
    } cases[] = {{0.99, false, true}, {1.0, true, false}, {1.2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        GunInHand g("fnmag");
        ASSERT_TRUE(g.loaded());
        const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        ASSERT_TRUE(t);
        g.said();
        g.drag("cockhandle", (t->end_x - t->start_x) * c.share);
        g.wait(600);
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("hammer").text() == "cocked", c.cocked);
        EXPECT_EQ(saidShort(g), c.told);
    }
}

TEST(ShortStroke, AManualBoltPushedHomeShortOfItsFeedPointSaysSo) {
    struct Case {
        double share;  // of the bolt's travel the hand draws before pushing it home
        const char* chamber;
        bool told;
    } cases[] = {{0.5, "empty", false}, {0.95, "empty", true}, {1.0, "round", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        GunInHand g("ax50elr");
        ASSERT_TRUE(g.loaded());
        const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        ASSERT_TRUE(t);
        ASSERT_GT(g.status("nowMagazineInsertNum").integer(), 0);
        g.h().setGunStatus("chamber", "empty");
        g.said();
        g.drag("cocker", (t->end_x - t->start_x) * c.share);
        g.drag("cocker", -(t->end_x - t->start_x) * 1.2);
        g.wait(300);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_EQ(g.status("chamber").text(), c.chamber);
        EXPECT_EQ(saidShort(g), c.told);
    }
}

// A tap on a closed slide or bolt moves nothing and says how it is worked; a drag works it and
// says no such thing: on a pistol's slide (on its drawing below the touch zone, on bu9, and on
// the zone), on a rifle's charging handle and on a bolt action's handle.
TEST(DragBack, ATapOnAClosedBoltSaysToDragItBack) {
    struct Case {
        const char* gun;
        const char* part;  // what the finger is put on, at its middle
        double drag;       // of the gun's units, back; 0: a tap
        bool told;
    } cases[] = {
        {"bu9", "cocker", 0, true},         {"bu9", "cockhandle", 0, true},
        {"bu9", "cocker", 120, false},      {"ak47", "cockhandle", 0, true},
        {"ak47", "cockhandle", 100, false}, {"aw", "cockhandle", 0, true},
        {"aw", "cockhandle", 100, false},   {"dsr1", "cockhandle", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.part + " " + std::to_string(c.drag));
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_EQ(g.status("bolt").text(), "closed");
        g.said();
        if (c.drag > 0) {
            g.down(0, c.part);
            g.move(0, c.drag, 0);
            EXPECT_GT(g.status("boltX").number(), 0);
            g.up(0);
        } else {
            g.tap(c.part);
        }
        const std::vector<std::string> said = g.said();
        EXPECT_EQ(std::find(said.begin(), said.end(), "notice drag_back") != said.end(), c.told);
    }
}

// A tap on a piece the hand slides (dsr1's cheek pad, its fore-end) moves nothing and says the
// hand slides it; a drag moves it and says no such thing.
TEST(DragBack, ATapOnASlidingPieceSaysToDragIt) {
    struct Case {
        const char* part;
        const char* status;  // how far it stands out
        double dx, dy;       // the drag that moves it, of the gun's units
        const char* told;
    } cases[] = {
        {"cheekpad", "cheekPadOut", 0, -30, "notice drag_cheek_pad"},
        {"foreend", "foreEndOut", 80, 0, "notice drag_fore_end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        GunInHand g("dsr1");
        ASSERT_TRUE(g.loaded());
        g.said();
        g.tap(c.part);
        EXPECT_EQ(g.status(c.status).number(), 0);
        std::vector<std::string> said = g.said();
        EXPECT_NE(std::find(said.begin(), said.end(), c.told), said.end());
        g.drag(c.part, c.dx, c.dy);
        g.wait(100);
        EXPECT_GT(g.status(c.status).number(), 0);
        said = g.said();
        EXPECT_EQ(std::find(said.begin(), said.end(), c.told), said.end());
    }
}

}  // namespace host_short_stroke_test
