// bm4's tube worked by hand: shells pushed in one at a time through the loading zone from the
// shells on hand, the bolt held open on the last shell with the latch keeping the tube's shells
// back, the feed-ramp release letting one onto the elevator, the push safety, and the gun built
// held open. Every round stays accounted for throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "host/gun_module.hpp"
#include "host/store.hpp"
#include "tests/gun_hand.hpp"
#include "tests/gun_invariants.hpp"

namespace mechanism_bm4_test {

namespace {

using gun_test::GunInHand;

int tube(GunInHand& g) {
    return g.status("nowMagazineInsertNum").integer();
}

int onHand(GunInHand& g) {
    return g.status("looseRounds").integer();
}

int rounds(GunInHand& g) {
    return gun_invariants::roundsAccountedFor(g.session());
}

void rack(GunInHand& g) {
    g.drag("cockhandle", 200);
    g.wait(300);
}

void fire(GunInHand& g) {
    g.tap("trigger");
    g.wait(400);
}

bool played(GunInHand& g, const std::string& sound) {
    auto p = g.played();
    return std::any_of(p.begin(), p.end(),
                       [&](const std::string& s) { return s.find(sound) != std::string::npos; });
}

// Racks, then fires until the bolt stands held open on the empty tube.
void fireToHoldOpen(GunInHand& g) {
    rack(g);
    for (int i = 0; i < 20 && g.status("bolt").text() != "held"; ++i) fire(g);
    ASSERT_EQ(g.status("bolt").text(), "held");
}

}  // namespace

// Each tap on the loading zone pushes one shell on hand into the tube, the elevator dipping to
// let it by, up to the tube's capacity; a full tube, and an empty hand, are said. The tube
// stays in the gun.
TEST(Bm4Tube, TheLoadingZonePushesOneShellAtATimeToCapacity) {
    GunInHand g("bm4");
    ASSERT_TRUE(g.loaded());
    const int capacity = g.status("maxMagazineNum").integer();
    ASSERT_EQ(capacity, 6);
    ASSERT_EQ(tube(g), capacity);
    ASSERT_EQ(onHand(g), capacity);
    const int total = rounds(g);

    g.said();
    g.tap("magazinecatch");
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice magazine_full"});
    EXPECT_EQ(tube(g), capacity);
    EXPECT_EQ(onHand(g), capacity);

    // Three shells out of the tube: one chambered, two fired.
    rack(g);
    fire(g);
    fire(g);
    ASSERT_EQ(tube(g), capacity - 3);
    ASSERT_EQ(g.status("chamber").text(), "round");

    engine::DisplayObject* elevator = g.part("switch");
    ASSERT_NE(elevator, nullptr);
    g.played();
    for (int pushed = 1; pushed <= 3; ++pushed) {
        SCOPED_TRACE("shell " + std::to_string(pushed));
        // Pushed in as the thumb leaves the port: a thumb drawn down out of it lets one out.
        g.down(0, "magazinecatch");
        EXPECT_EQ(tube(g), capacity - 4 + pushed);
        g.up(0);
        EXPECT_EQ(tube(g), capacity - 3 + pushed);
        EXPECT_EQ(onHand(g), capacity - pushed);
        EXPECT_TRUE(played(g, "magazine_insert"));
        // Lifting the thumb ran a frame of the dip already: its foot lies 100 ms from the push.
        g.wait(100 - 1000.0 / 60);
        EXPECT_NEAR(elevator->rotation, 9, 1);
        g.wait(200);
        EXPECT_DOUBLE_EQ(elevator->rotation, 0);
        EXPECT_EQ(rounds(g), total);
    }
    EXPECT_EQ(g.h().db.getMygunOption("bm4", "loose_rounds")->num, capacity - 3);
    g.said();
    g.tap("magazinecatch");
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice magazine_full"});
    EXPECT_TRUE(g.status("isMagazineInserted").isTrue());

    // The hand runs out before the tube is full again.
    for (int i = 0; i < 4; ++i) fire(g);
    for (int i = 0; i < 3; ++i) g.tap("magazinecatch");
    ASSERT_EQ(onHand(g), 0);
    const int inTube = tube(g);
    g.said();
    g.tap("magazinecatch");
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice no_loose_rounds"});
    EXPECT_EQ(tube(g), inTube);
    EXPECT_EQ(rounds(g), total);
}

// The tube never leaves the gun: a thumb drawn down out of the loading port, the way a magazine
// is drawn out, presses the shell stop and lets the tube's front shell slide out past the
// elevator into the hand, one shell a touch however far it is drawn; on the empty tube it says
// so at once. A thumb pushed up into the port loads as a tap does.
TEST(Bm4Tube, DrawnDownOutOfThePortTheTubeLetsOneShellOutIntoTheHand) {
    GunInHand g("bm4");
    ASSERT_TRUE(g.loaded());
    const int capacity = g.status("maxMagazineNum").integer();
    ASSERT_EQ(tube(g), capacity);
    const int hand = onHand(g);
    const int total = rounds(g);
    engine::DisplayObject* elevator = g.part("switch");
    ASSERT_NE(elevator, nullptr);

    g.said();
    g.played();
    g.down(0, "magazinecatch");
    g.move(0, 0, 60);
    EXPECT_EQ(tube(g), capacity - 1);
    EXPECT_EQ(onHand(g), hand + 1);
    EXPECT_TRUE(played(g, "magazine_release"));
    EXPECT_GT(elevator->rotation, 0) << "the shell slides out past the elevator";
    g.move(0, 0, 60);
    g.up(0);
    EXPECT_EQ(tube(g), capacity - 1) << "one shell a touch";
    EXPECT_TRUE(g.said().empty());
    EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
    EXPECT_EQ(g.h().db.getMygunOption("bm4", "loose_rounds")->num, hand + 1);
    EXPECT_EQ(rounds(g), total);

    // Short of a drag out it is a press that loads; pushed up into the port too.
    g.down(0, "magazinecatch");
    g.move(0, 0, 5);
    g.up(0);
    EXPECT_EQ(tube(g), capacity);
    g.drag("magazinecatch", 0, -60);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice magazine_full"});

    for (int left = capacity; left > 0; --left) g.drag("magazinecatch", 0, 60);
    ASSERT_EQ(tube(g), 0);
    EXPECT_EQ(onHand(g), hand + capacity);
    EXPECT_TRUE(g.said().empty());
    g.drag("magazinecatch", 0, 60);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice tube_empty"});
    EXPECT_EQ(onHand(g), hand + capacity);
    EXPECT_EQ(rounds(g), total);
}

// A tube whose stored magazine names no part holds no shell and takes none: the tap says so,
// and the shells on hand and in the store stay as they were.
TEST(Bm4Tube, ATubeThatHoldsNoneTakesNoShell) {
    GunInHand g("bm4");
    ASSERT_TRUE(g.loaded());
    auto& db = g.h().db;
    for (const auto& m : db.magazines("bm4")) db.removeMag("bm4", m.mag_id);
    db.setMagazineInGun("bm4", db.addMagazine("bm4", std::nullopt, 4));
    host::Request r = g.h().custom.requestFor("magazine");
    g.h().module->generateParts(r);
    ASSERT_EQ(g.status("maxMagazineNum").integer(), 0);
    const int hand = onHand(g);
    g.said();
    g.tap("magazinecatch");
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice no_magazine"});
    EXPECT_EQ(onHand(g), hand);
    ASSERT_EQ(db.magazines("bm4").size(), 1u);
    EXPECT_EQ(db.magazines("bm4")[0].num, 4);
}

// Shot empty, the bolt holds open on the last shell with the head at the carrier's stop, turned
// to its last frame. Shells pushed in then stay in the tube: let go by the bolt stop, the bolt
// closes on an empty chamber; racked, it feeds.
TEST(Bm4Tube, TheLastShellHoldsTheBoltOpenAndTheLatchKeepsTheTube) {
    GunInHand g("bm4");
    ASSERT_TRUE(g.loaded());
    const int total = rounds(g);
    fireToHoldOpen(g);
    EXPECT_EQ(g.status("firedRounds").integer(), 6);
    EXPECT_EQ(tube(g), 0);
    EXPECT_EQ(g.status("chamber").text(), "empty");
    EXPECT_TRUE(g.status("isBoltstopEnabled").isTrue());
    EXPECT_TRUE(g.status("isShellLatched").isTrue());
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(g.part("bolt")->x, t->stop_x);
    EXPECT_DOUBLE_EQ(g.part("bolthead")->x, t->stop_x - 125);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(g.part("bolthead"))->frame(), 10);
    EXPECT_EQ(g.frame("boltstop"), 2);

    g.tap("magazinecatch");
    g.tap("magazinecatch");
    ASSERT_EQ(tube(g), 2);
    g.tap("boltstop");
    g.wait(300);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("chamber").text(), "empty");
    EXPECT_EQ(tube(g), 2);
    EXPECT_FALSE(g.status("isShellLatched").isTrue());
    EXPECT_EQ(g.frame("boltstop"), 1);
    EXPECT_DOUBLE_EQ(g.part("bolthead")->x, t->start_x - 107);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(g.part("bolthead"))->frame(), 1);

    rack(g);
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(tube(g), 1);
    EXPECT_EQ(rounds(g), total);
}

// With the bolt held open, the feed-ramp release turns to -7 and back and lets one shell from the
// tube onto the elevator, chambered as the bolt closes; the next shot feeds from the tube again.
TEST(Bm4Tube, TheRampReleaseLetsAShellOntoTheElevator) {
    GunInHand g("bm4");
    ASSERT_TRUE(g.loaded());
    const int total = rounds(g);
    fireToHoldOpen(g);
    g.tap("magazinecatch");
    g.tap("magazinecatch");
    ASSERT_EQ(tube(g), 2);

    engine::DisplayObject* lever = g.part("ramprelease");
    ASSERT_NE(lever, nullptr);
    g.down(0, "ramprelease");
    EXPECT_EQ(tube(g), 1);
    EXPECT_EQ(g.h().actions.mechanism.roundsInFlight(), 1);
    EXPECT_EQ(rounds(g), total);
    g.wait(100);
    EXPECT_NEAR(lever->rotation, -7, 1);
    g.up(0);
    g.wait(200);
    EXPECT_DOUBLE_EQ(lever->rotation, 0);
    EXPECT_EQ(g.status("bolt").text(), "held");

    g.said();
    g.tap("ramprelease");
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice elevator_loaded"});
    EXPECT_EQ(tube(g), 1);

    g.tap("boltstop");
    g.wait(300);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.h().actions.mechanism.roundsInFlight(), 0);
    EXPECT_EQ(tube(g), 1);

    fire(g);
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(tube(g), 0);
    fire(g);
    EXPECT_EQ(g.status("bolt").text(), "held");
    EXPECT_EQ(rounds(g), total);
}

// The release lets nothing go with the bolt not held open, or with the tube empty, and says why;
// the lever turns all the same.
TEST(Bm4Tube, TheRampReleaseSaysWhyItLetsNothingGo) {
    struct Case {
        const char* what;
        bool holdOpen;
        const char* said;
    };
    for (const Case& c : {Case{"bolt closed", false, "notice release_bolt_closed"},
                          Case{"tube empty", true, "notice tube_empty"}}) {
        SCOPED_TRACE(c.what);
        GunInHand g("bm4");
        ASSERT_TRUE(g.loaded());
        if (c.holdOpen) fireToHoldOpen(g);
        const int inTube = tube(g);
        g.said();
        g.down(0, "ramprelease");
        EXPECT_EQ(g.said(), std::vector<std::string>{c.said});
        g.wait(100);
        EXPECT_NEAR(g.part("ramprelease")->rotation, -7, 1);
        g.up(0);
        EXPECT_EQ(tube(g), inTube);
        EXPECT_EQ(g.h().actions.mechanism.roundsInFlight(), 0);
    }
}

// On safe the trigger fires nothing and the handle draws the carrier only to safety_x, short of
// the extraction point; the knob shows each position's scale.
TEST(Bm4Safety, OnSafeTheTriggerIsDeadAndTheHandleOnlyChecksTheChamber) {
    GunInHand g("bm4");
    ASSERT_TRUE(g.loaded());
    rack(g);
    ASSERT_EQ(g.status("chamber").text(), "round");
    engine::DisplayObject* knob = g.part("safety");
    ASSERT_NE(knob, nullptr);
    EXPECT_DOUBLE_EQ(knob->xScale, 0.9);

    g.tap("safety");
    EXPECT_EQ(g.status("safetyNo").integer(), 2);
    EXPECT_TRUE(g.status("isSafety").isTrue());
    EXPECT_DOUBLE_EQ(knob->xScale, 1);
    g.said();
    fire(g);
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice safe"});

    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_NE(t, nullptr);
    g.down(0, "cockhandle");
    g.move(0, 200, 0);
    EXPECT_NEAR(g.h().actions.mechanism.boltTravel(), 81, 1e-9);
    g.up(0);
    g.wait(300);
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.status("ejectedRounds").integer(), 0);

    g.tap("safety");
    EXPECT_FALSE(g.status("isSafety").isTrue());
    EXPECT_DOUBLE_EQ(knob->xScale, 0.9);
    fire(g);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
}

// Built held open, the gun stands latched: the bolt stop lets the bolt home onto an empty
// chamber, the full tube kept back, and the head locks on its first frame.
TEST(Bm4Action, BuiltHeldOpenTheBoltStopClosesOnAnEmptyChamber) {
    app::GunSession s;
    ASSERT_TRUE(s.load("bm4", {{"isBoltstopEnabled", true}}));
    auto& h = *s.host();
    EXPECT_EQ(h.gunStatus.get("bolt").text(), "held");
    EXPECT_TRUE(h.gunStatus.get("isShellLatched").isTrue());
    auto* head = dynamic_cast<engine::Sprite*>(h.parts.get("bolthead"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->frame(), 10);
    const int inTube = h.gunStatus.get("nowMagazineInsertNum").integer();
    ASSERT_GT(inTube, 0);

    engine::Bounds b = h.parts.get("boltstop")->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    s.stage().touches().dispatch(engine::TouchPhase::Began, 0, x, y);
    s.stage().touches().dispatch(engine::TouchPhase::Ended, 0, x, y);
    s.advance(300);
    EXPECT_EQ(h.gunStatus.get("bolt").text(), "closed");
    EXPECT_EQ(h.gunStatus.get("chamber").text(), "empty");
    EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), inTube);
    EXPECT_EQ(head->frame(), 1);
    EXPECT_DOUBLE_EQ(head->x, h.Screen.CENTER_X - 64);
}

}  // namespace mechanism_bm4_test
