// The manual bolt's rules on the bolt-action rifles: worked by hand through a whole cycle, the
// bolt feeds, cocks and throws out the case, the gun fires only closed and locked and never
// cycles itself; the safeties, the grip safety, single rounds through the open action, the
// monopod and the built-in bipod.
#include <gtest/gtest.h>

#include <cmath>

#include "app/gun_session.hpp"
#include "engine/audio.hpp"
#include "engine/sprite.hpp"
#include "host/actions/bolt_action/family.hpp"
#include "host/store.hpp"
#include "layouts/registry.hpp"
#include "tests/bolt_gun.hpp"

namespace mechanism_bolt_action_test {

using bolt_test::boltActionGuns;
using bolt_test::BoltGun;
using bolt_test::spriteFrame;
using engine::TouchPhase;

// Every bolt action: a full stroke lifts the handle through its frames, cocks the striker and
// feeds; the gun fires only closed, leaves the case in the chamber and waits for the hand;
// with the bolt open the trigger neither fires nor clicks.
TEST(BoltAction, ManualCycleFiresOnlyClosedAndNeverCyclesItself) {
    auto guns = boltActionGuns();
    ASSERT_FALSE(guns.empty());
    for (const auto& gun : guns) {
        SCOPED_TRACE(gun);
        BoltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.setSafe(false);
        const int total = g.rounds();
        const int inMagazine = g.status("nowMagazineInsertNum").integer();
        ASSERT_GT(inMagazine, 1);
        const auto* travel = host::recordOf<host::BoltTravel>(g.part("bolt"));
        ASSERT_TRUE(travel && travel->is_boltaction.value_or(false));

        g.drag("cocker", 400);
        EXPECT_EQ(g.status("bolt").text(), "open");
        EXPECT_EQ(g.status("boltHandle").text(), "up");
        EXPECT_EQ(spriteFrame(g.part("cockhandle")), 20);
        EXPECT_EQ(spriteFrame(g.part("bolt")), 20);
        EXPECT_EQ(g.status("hammer").text(), "cocked");
        if (const auto* ci = host::recordOf<host::CockingIndicator>(g.part("indicator"))) {
            g.wait(20);
            EXPECT_NEAR(g.part("indicator")->x, ci->end_x, 1e-6);
        }
        // Open: nothing fires, nothing clicks.
        bool clicked = false;
        g.h().gunStatus.subscribe("test", [&](const std::string& key, const host::Value&) {
            if (key == "dryfire" || key == "fired") clicked = true;
        });
        g.pullTrigger();
        EXPECT_FALSE(clicked);
        g.h().gunStatus.unsubscribe("test");

        g.drag("cocker", -400);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_EQ(g.status("boltHandle").text(), "down");
        EXPECT_EQ(spriteFrame(g.part("cockhandle")), 1);
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), inMagazine - 1);

        g.pullTrigger();
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        g.wait(1000);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_EQ(g.status("chamber").text(), "case");
        EXPECT_EQ(g.status("hammer").text(), "down");
        if (const auto* ci = host::recordOf<host::CockingIndicator>(g.part("indicator"))) {
            EXPECT_NEAR(g.part("indicator")->x, ci->start_x, 1e-6);
        }
        // The next stroke throws the case out and chambers the next round.
        g.cycleBolt();
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), inMagazine - 2);
        EXPECT_EQ(g.rounds(), total);
    }
}

// A bolt let go stays where the hand left it; let go just short of closed, it drops home.
TEST(BoltAction, LetGoTheBoltStaysUnlessAtTheLockingPoint) {
    BoltGun g("aw");
    ASSERT_TRUE(g.loaded());
    g.drag("cocker", 60);
    g.wait(1000);
    EXPECT_NEAR(g.status("boltX").number(), 60, 1e-6);
    EXPECT_EQ(g.status("boltHandle").text(), "up");
    g.drag("cocker", -59);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("boltHandle").text(), "down");
}

// On safe, the guns whose safety locks the bolt keep it closed; the others may open it; none
// fires. A safety that may not move with the bolt open stays where it is.
TEST(BoltAction, SafetyBlocksTheTriggerAndLocksTheBoltWhereTheGunSaysSo) {
    for (const auto& gun : boltActionGuns()) {
        SCOPED_TRACE(gun);
        BoltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const auto* sel = host::recordOf<host::Selector>(g.part("selector"));
        ASSERT_NE(sel, nullptr);
        g.setSafe(false);
        g.cycleBolt();
        ASSERT_EQ(g.status("chamber").text(), "round");
        g.setSafe(true);
        // A safe position of a three-position lever may leave the bolt free.
        const auto& on = sel->positions.at(size_t(g.status("selectedNo").integer() - 1));
        const bool locks =
            sel->isSafetyLockBolt.value_or(false) && !on.is_force_unlockbolt.value_or(false);
        g.pullTrigger();
        EXPECT_EQ(g.status("firedRounds").integer(), 0);
        EXPECT_EQ(g.status("isBoltLocked").isTrue(), locks);
        g.drag("cocker", 400);
        EXPECT_EQ(g.status("bolt").text(), locks ? "closed" : "open");
        if (sel->denyBoltReady && !locks) {
            g.tap("selector");
            EXPECT_TRUE(g.status("isSafety").isTrue());
        }
    }
}

TEST(BoltAction, SafetyThatDeniesAnOpenBoltStaysOff) {
    BoltGun g("aw");
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(host::recordOf<host::Selector>(g.part("selector"))->denyBoltReady);
    g.drag("cocker", 200);
    g.tap("selector");
    EXPECT_FALSE(g.status("isSafety").isTrue());
    g.drag("cocker", -400);
    g.tap("selector");
    EXPECT_TRUE(g.status("isSafety").isTrue());
    // The sliding safety stands at its safe position's x.
    const auto* sel = host::recordOf<host::Selector>(g.part("selector"));
    EXPECT_NEAR(g.part("selector")->x, *sel->positions[1].x, 1e-6);
}

// The grip safety is pressed by the hand on the trigger, frees the trigger only past its
// locking angle, and springs back when the hand lets go.
TEST(BoltAction, GripSafetyFreesTheTriggerOnlyWhilePressed) {
    bool anyGripSafety = false;
    for (const auto& gun : boltActionGuns()) {
        BoltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto* grip = g.part("gripsafety");
        const auto* rec = host::recordOf<host::GripSafety>(grip);
        if (!rec) continue;
        SCOPED_TRACE(gun);
        anyGripSafety = true;
        EXPECT_FALSE(g.h().actions.gripSafety.free());
        g.setSafe(false);
        g.cycleBolt();
        engine::Point p = g.centre("trigger");
        auto& t = g.session().stage().touches();
        t.dispatch(TouchPhase::Began, 0, p.x, p.y);
        EXPECT_TRUE(g.status("isGripSafetyPressed").isTrue());
        EXPECT_NEAR(grip->rotation, rec->end_degree, 1e-6);
        for (int i = 1; i <= 10; ++i) {
            g.wait(1000.0 / 60);
            t.dispatch(TouchPhase::Moved, 0, p.x + 4 * i, p.y);
        }
        t.dispatch(TouchPhase::Ended, 0, p.x + 40, p.y);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        g.wait(1000);
        EXPECT_FALSE(g.status("isGripSafetyPressed").isTrue());
        EXPECT_NEAR(grip->rotation, rec->start_degree, 1e-6);
        EXPECT_FALSE(g.h().actions.gripSafety.free());
    }
    EXPECT_TRUE(anyGripSafety);
}

// Single rounds through the open action, only where the gun is loaded so, only with the bolt
// drawn back, never onto a round already riding in front of the bolt; the count stays whole.
TEST(BoltAction, DirectLoadingLaysOneRoundThroughTheOpenActionOnly) {
    for (const auto& gun : boltActionGuns()) {
        SCOPED_TRACE(gun);
        BoltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const bool direct = g.h().data.gun(gun).gunDetails.insertsDirectly();
        EXPECT_EQ(g.h().parts.has("ejectionport"), direct);
        if (!direct) continue;
        const int total = g.rounds();
        const int loose = g.status("looseRounds").integer();
        ASSERT_GT(loose, 0);
        EXPECT_FALSE(g.family().loadOneRound());  // the bolt is closed
        g.drag("cocker", 400);
        g.tap("ejectionport");
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("looseRounds").integer(), loose - 1);
        EXPECT_EQ(g.rounds(), total);
        // The magazine is full: the next round has nowhere to go.
        EXPECT_FALSE(g.family().loadOneRound());
        g.drag("cocker", -400);
        EXPECT_EQ(g.status("chamber").text(), "round");
        g.pullTrigger();
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        // Drawn back and pushed forward past the feeding point: a round rides in front of the
        // bolt, and nothing may be laid into the chamber before it.
        g.drag("cocker", 400);
        const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        double back = t->end_x - t->start_x, feed = t->insert_x - t->start_x;
        double extract = t->extract_x - t->start_x;
        if (feed > extract) {
            g.drag("cocker", -(back - (feed + extract) / 2));
            ASSERT_EQ(g.h().actions.mechanism.roundsInFlight(), 1);
            EXPECT_FALSE(g.family().canLoadDirectly());
            g.drag("cocker", -400);
            EXPECT_EQ(g.status("chamber").text(), "round");
        }
        EXPECT_EQ(g.rounds(), total);
    }
}

// The legs unfold together and the spring follows; the feet extend only on legs that are
// down; folding draws the feet in first.
TEST(BoltAction, BuiltInBipodUnfoldsExtendsAndFolds) {
    for (const auto& gun : boltActionGuns()) {
        SCOPED_TRACE(gun);
        BoltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto alternatives = g.session().catalogue().alternatives(gun, "bipod");
        if (alternatives.empty()) continue;
        g.h().custom.fit("bipod", alternatives.front()->parts_id);
        const auto* fold = host::recordOf<host::LegFold>(g.part("bipod_foot"));
        const auto* ext = host::recordOf<host::LegExtension>(g.part("bipod_foot2"));
        const auto* spring = host::recordOf<host::BipodSpring>(g.part("bipod_spring"));
        ASSERT_TRUE(fold && ext && spring);
        // The far foot starts from the anchor it was built with, which may not be the near one's.
        const double farBuilt = g.part("bipod_foot_far2")->anchorX;
        g.tap("bipod_foot2");  // folded with the legs, the feet bring them down and stay in
        g.wait(500);
        EXPECT_FALSE(g.status("isBipodFootOut").isTrue());
        EXPECT_NEAR(g.part("bipod_foot_far2")->anchorX, farBuilt, 1e-6);
        EXPECT_TRUE(g.status("isBipodOpen").isTrue());
        for (const char* leg : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"})
            EXPECT_NEAR(g.part(leg)->rotation, fold->end_degree, 1e-6) << leg;
        EXPECT_NEAR(g.part("bipod_spring")->rotation, spring->end_degree, 1e-6);
        EXPECT_NEAR(g.part("bipod_spring")->xScale, spring->end_xScale, 1e-6);
        g.tap("bipod_foot2");
        g.wait(500);
        EXPECT_TRUE(g.status("isBipodFootOut").isTrue());
        EXPECT_NEAR(g.part("bipod_foot2")->anchorX, ext->end_anchorX, 1e-6);
        EXPECT_NEAR(g.part("bipod_foot_far2")->anchorX,
                    farBuilt + ext->end_anchorX - ext->start_anchorX, 1e-6);
        g.tap("bipod_foot");
        g.wait(1000);
        EXPECT_FALSE(g.status("isBipodOpen").isTrue());
        EXPECT_FALSE(g.status("isBipodFootOut").isTrue());
        EXPECT_NEAR(g.part("bipod_foot")->rotation, fold->start_degree, 1e-6);
        EXPECT_NEAR(g.part("bipod_foot2")->anchorX, ext->start_anchorX, 1e-6);
        EXPECT_NEAR(g.part("bipod_foot_far2")->anchorX, farBuilt, 1e-6);
    }
}

// A bipod the customisation screen does not offer is the gun's own: its legs stand on the gun
// from the first build and unfold by touch.
TEST(BoltAction, BipodThatCannotBeChangedStandsWithItsLegsFromTheFirstBuild) {
    int checked = 0;
    for (const auto& gun : boltActionGuns()) {
        BoltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto info = g.h().partsInfo.find("bipod");
        if (info == g.h().partsInfo.end() || info->second.is_custom) continue;
        SCOPED_TRACE(gun);
        ++checked;
        ASSERT_NE(g.part("bipod_foot"), nullptr);
        EXPECT_TRUE(g.part("bipod")->isVisible);
        EXPECT_GT(g.part("bipod")->width(), 5);
        g.tap("bipod_foot");
        g.wait(500);
        EXPECT_TRUE(g.status("isBipodOpen").isTrue());
    }
    EXPECT_GT(checked, 0);
}

// Each tap steps a monopod section out by its step, from the end back home; the lower
// section rides on the upper one.
TEST(BoltAction, MonopodStepsOutAndTheLowerSectionRidesOnTheUpper) {
    BoltGun g("aw");
    ASSERT_TRUE(g.loaded());
    const auto* upper = host::recordOf<host::StockPieceTravel>(g.part("stock_monopod"));
    ASSERT_NE(upper, nullptr);
    ASSERT_GT(upper->step, 0);
    const double lowerY = g.part("stock_monopod2")->y;
    g.tap("stock_monopod_touch");
    EXPECT_NEAR(g.status("monopodOut").number(), upper->step, 1e-6);
    EXPECT_NEAR(g.part("stock_monopod2")->y, lowerY + upper->step, 1e-6);
    EXPECT_NEAR(g.status("monopod2Out").number(), 0, 1e-6);
    const int steps = int(std::ceil(upper->distanceY / upper->step));
    for (int i = 1; i < steps; ++i) g.tap("stock_monopod_touch");
    EXPECT_NEAR(g.status("monopodOut").number(), upper->distanceY, 1e-6);
    g.tap("stock_monopod_touch");
    EXPECT_NEAR(g.status("monopodOut").number(), 0, 1e-6);
    EXPECT_NEAR(g.part("stock_monopod2")->y, lowerY, 1e-6);
}

// A monopod with a touch area but no travel of its own folds about its pivot: a drag up raises
// it in steps of 30 degrees until it lies along the stock, its touch area turning with it about
// the same pivot; a drag down lowers it; a tap raises it a step, and from the top lowers it.
TEST(BoltAction, MonopodWithoutTravelFoldsUpAndDownInSteps) {
    int checked = 0;
    for (const auto& gun : boltActionGuns()) {
        BoltGun g(gun);
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* leg = g.part("stock_monopod");
        engine::DisplayObject* touch = g.part("stock_monopod_touch");
        const auto* t = host::recordOf<host::StockPieceTravel>(leg);
        if (!t || !touch || std::hypot(t->distanceX, t->distanceY) > 0) continue;
        SCOPED_TRACE(gun);
        ++checked;
        const engine::Point pivot{leg->x, leg->y}, arm{touch->x - leg->x, touch->y - leg->y};
        auto lastSound = [&] {
            auto played = g.h().engine.audio.played();
            return played.empty() ? std::string() : played.back();
        };
        EXPECT_NEAR(g.status("monopodDegree").number(), 0, 1e-6);
        g.drag("stock_monopod_touch", 0, -45);
        EXPECT_NEAR(leg->rotation, 30, 1e-6);
        EXPECT_NE(lastSound().find("stock1"), std::string::npos) << lastSound();
        g.drag("stock_monopod_touch", 0, -200);
        EXPECT_NEAR(g.status("monopodDegree").number(), 90, 1e-6);
        // Turned a quarter forward: the touch area's offset from the pivot turned with it.
        EXPECT_NEAR(touch->rotation, 90, 1e-6);
        EXPECT_NEAR(touch->x, pivot.x - arm.y, 1e-6);
        EXPECT_NEAR(touch->y, pivot.y + arm.x, 1e-6);
        EXPECT_NEAR(leg->x, pivot.x, 1e-6);
        g.drag("stock_monopod_touch", 0, 45);
        EXPECT_NEAR(leg->rotation, 60, 1e-6);
        EXPECT_NE(lastSound().find("stock2"), std::string::npos) << lastSound();
        g.tap("stock_monopod_touch");
        EXPECT_NEAR(leg->rotation, 90, 1e-6);
        g.tap("stock_monopod_touch");
        EXPECT_NEAR(g.status("monopodDegree").number(), 0, 1e-6);
        EXPECT_NEAR(touch->x, pivot.x + arm.x, 1e-6);
        EXPECT_NEAR(touch->y, pivot.y + arm.y, 1e-6);
    }
    EXPECT_GT(checked, 0);
}

// A stock piece slid out further than the bolt's distance for it stands in the bolt's way: the
// bolt comes back only that far, too short to throw out the case, until the piece is home.
TEST(BoltAction, StockPieceOutInTheBoltsWayStopsTheBolt) {
    int checked = 0;
    for (const auto& gun : boltActionGuns()) {
        BoltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        ASSERT_NE(t, nullptr);
        for (const auto& [piece, distance] :
             {std::pair{"stock_butt", t->enabledCockingX_stock_butt},
              std::pair{"stock_cheek", t->enabledCockingX_stock_cheek}}) {
            const auto* travel = host::recordOf<host::StockPieceTravel>(g.part(piece));
            if (!distance || !travel || travel->step <= 0 || !g.part(std::string(piece) + "_touch"))
                continue;
            SCOPED_TRACE(gun + " " + piece);
            ++checked;
            // Out step by step until it stands beyond the distance.
            for (int i = 0; i < 10 && std::hypot(g.part(piece)->x - travel->start_x,
                                                 g.part(piece)->y - travel->start_y) <= *distance;
                 ++i)
                g.tap(std::string(piece) + "_touch");
            g.drag("cocker", 400);
            EXPECT_NEAR(g.status("boltX").number(), *distance, 1e-6);
            g.drag("cocker", -400);
            for (int i = 0; i < 10 && std::hypot(g.part(piece)->x - travel->start_x,
                                                 g.part(piece)->y - travel->start_y) > 1e-6;
                 ++i)
                g.tap(std::string(piece) + "_touch");
            g.drag("cocker", 400);
            EXPECT_NEAR(g.status("boltX").number(), t->end_x - t->start_x, 1e-6);
        }
    }
    if (checked == 0) GTEST_SKIP() << "no gun ties its bolt to a moving stock piece";
}

}  // namespace mechanism_bolt_action_test
