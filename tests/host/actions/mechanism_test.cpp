// Working the guns by touch: random handling never breaks the mechanism's rules, and the
// ejected cases come from a fixed pool that never fills the scene.
#include <gtest/gtest.h>

#include <random>

#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "engine/physics.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_invariants.hpp"

namespace mechanism_test {

namespace {

using engine::TouchPhase;

// Midpoint of the object's content bounds, used as the touch point. Bounds of 100 to 140 across
// give x = 120.
engine::Point centreOf(const engine::DisplayObject& o) {
    engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

using gun_invariants::roundsAccountedFor;

// The touchable parts of the built gun, by name.
std::vector<std::string> touchables(host::Host& h) {
    // Names are returned rather than pointers because handling can rebuild parts. A stored pointer
    // could outlive its part, while a name can be looked up again before each touch.
    std::vector<std::string> out;
    for (const auto& name : h.parts.names())
        if (auto* o = h.parts.get(name); o && o->onTouch) out.push_back(name);
    return out;
}

// The helper answers with text, empty when every part is within its travel, so comparing with ""
// prints that text on failure. The check is an EXPECT, so the handling carries on after it.
void expectWithinTravel(host::Host& h, const std::string& gun) {
    SCOPED_TRACE(gun);
    EXPECT_EQ(gun_invariants::partOutsideTravel(h), "");
}

}  // namespace

// Every gun on its own case, so that the guns are handled side by side.
class RandomHandling : public testing::TestWithParam<std::string> {};

// Loads one gun and works it with 10000 random touches, checking part travel and the round count
// along the way and once more after the gun has settled.
TEST_P(RandomHandling, KeepsPartsInTravelAndConservesRounds) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    auto& h = *s.host();
    auto names = touchables(h);
    ASSERT_FALSE(names.empty());
    // Taken before the first touch. Rounds may move between places during the handling, but this
    // sum has to stay the same.
    const int total = roundsAccountedFor(s);
    // The fixed seed gives the same sequence each run, so a failure comes back at the same touch.
    std::mt19937 rng(7);
    auto& touches = s.stage().touches();
    for (int i = 0; i < 10000; ++i) {
        const std::string& name = names[rng() % names.size()];
        auto* part = h.parts.get(name);
        if (!part) continue;  // rebuilt away (a magazine coming in)
        engine::Point p = centreOf(*part);
        // Three finger ids are shared by all the parts, so successive touches with one id often
        // land on different parts.
        int id = int(rng() % 3);
        touches.dispatch(TouchPhase::Began, id, p.x, p.y);
        int moves = int(rng() % 4);
        for (int m = 0; m < moves; ++m) {
            // The remainder is cast to int before the subtraction because rng() is unsigned and
            // would wrap below zero. The offsets run from -150 to 150 across and -60 to 60 down,
            // each measured from p, so they don't add up over the moves.
            double dx = double(int(rng() % 301) - 150), dy = double(int(rng() % 121) - 60);
            touches.dispatch(TouchPhase::Moved, id, p.x + dx, p.y + dy);
            s.advance(1000.0 / 60);
        }
        // One touch in ten, on average, is cancelled instead of ended.
        touches.dispatch(rng() % 10 ? TouchPhase::Ended : TouchPhase::Cancelled, id, p.x, p.y);
        // Waits 0 to 3 frames. With 0 the next touch begins with no time between.
        s.advance(double(rng() % 4) * 1000.0 / 60);
        // Checked on every 250th pass, as checking after each touch would repeat the work 10000
        // times. The round count is an ASSERT because once it is off, each later check would fail
        // too.
        if (i % 250 == 0) {
            expectWithinTravel(h, gun);
            ASSERT_EQ(roundsAccountedFor(s), total) << "after touch " << i;
        }
    }
    // Three seconds with no new touches let moving parts come to rest before the final check.
    s.advance(3000);
    expectWithinTravel(h, gun);
    EXPECT_EQ(roundsAccountedFor(s), total);
}

INSTANTIATE_TEST_SUITE_P(Registered, RandomHandling,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// Fires at least 200 shots with one held finger, then compares the counts of display objects and
// bodies with those taken before the first shot.
TEST(Mechanism, TwoHundredShotsReuseTheCasePool) {
    app::GunSession s;
    ASSERT_TRUE(s.load("ak47"));
    auto& h = *s.host();
    for (int i = 0; i < 10; ++i) s.store().addMagazine("ak47", "magazine01", 30);
    // Both baselines are taken after loading and stocking the magazines, so whatever those steps
    // create is already counted.
    long objects = engine::DisplayObject::liveCount();
    size_t bodies = s.physics().bodyCount();
    auto& touches = s.stage().touches();
    engine::Point handle = centreOf(*h.parts.get("cockhandle"));
    touches.dispatch(TouchPhase::Began, 0, handle.x, handle.y);
    touches.dispatch(TouchPhase::Moved, 0, handle.x + 140, handle.y);
    s.advance(100);
    touches.dispatch(TouchPhase::Ended, 0, handle.x + 140, handle.y);
    s.advance(200);
    ASSERT_EQ(h.gunStatus.get("chamber").text(), "round");
    engine::Point trigger = centreOf(*h.parts.get("trigger"));
    touches.dispatch(TouchPhase::Began, 1, trigger.x, trigger.y);
    touches.dispatch(TouchPhase::Moved, 1, trigger.x + 40, trigger.y);
    // The frame limit of 3600 ends the loop if the gun stops firing, and the count check after it
    // then fails instead of the test hanging.
    for (int frame = 0; frame < 60 * 60 && h.gunStatus.get("firedRounds").integer() < 200;
         ++frame) {
        s.stage().step();
        // A fresh magazine whenever one runs dry, as a user would do.
        if (h.gunStatus.get("nowMagazineInsertNum").integer() == 0 &&
            h.gunStatus.get("chamber").text() != "round") {
            // Count, chamber and hammer are set together, so the gun can fire on without the
            // handle being drawn again while the trigger finger stays down.
            h.setGunStatus("nowMagazineInsertNum", 30);
            h.setGunStatus("chamber", "round");
            h.setGunStatus("hammer", "cocked");
        }
        EXPECT_LE(h.actions.mechanism.casesInFlight(), h.init.extractAmmoImageNum);
    }
    EXPECT_GE(h.gunStatus.get("firedRounds").integer(), 200);
    touches.dispatch(TouchPhase::Ended, 1, trigger.x, trigger.y);
    s.advance(10000);  // every case lands and goes back to the pool
    EXPECT_EQ(h.actions.mechanism.casesInFlight(), 0);
    // Any object created by a shot and left alive would raise this count above the baseline.
    EXPECT_EQ(engine::DisplayObject::liveCount(), objects);
    EXPECT_EQ(s.physics().bodyCount(), bodies);
}

TEST(Mechanism, EjectedCasesPassThroughEachOtherAndLandOnTheFloor) {
    app::GunSession s;
    ASSERT_TRUE(s.load("ak47"));
    auto& h = *s.host();
    // Two cases thrown from the same place at the same moment stay together: they never
    // push each other apart, and both come down onto the floor.
    for (int i = 1; i <= 2; ++i) {
        // The groups are numbered from 1, so the loop runs over 1 and 2.
        auto& g = *h.extractAmmoGroup[size_t(i)];
        g.x = 640;
        g.y = 300;
        g.isVisible = true;
        auto* body = s.physics().bodyOf(&g);
        ASSERT_NE(body, nullptr);
        body->setActive(true);
        body->setAwake(true);
    }
    s.advance(3000);
    auto* a = s.physics().bodyOf(h.extractAmmoGroup[1].get());
    auto* b = s.physics().bodyOf(h.extractAmmoGroup[2].get());
    // Bodies that collided would be pushed apart from their shared starting point, so nearly equal
    // positions show that they pass through each other.
    EXPECT_NEAR(a->position().x, b->position().x, 1e-3);
    EXPECT_NEAR(a->position().y, b->position().y, 1e-3);
    // y grows downward: the case must lie less than 60 above the floor line and must not have
    // passed it.
    EXPECT_GT(a->position().y, app::caseFloorY(s.stage().contentHeight()) - 60);
    EXPECT_LT(a->position().y, app::caseFloorY(s.stage().contentHeight()));
}

TEST(Mechanism, AccessoriesSwitchUnfoldAndLaunchOnATouch) {
    struct Case {
        const char* family;
        const char* shown;  // the object a touch shows or changes
    } cases[] = {{"light", "_flash"}, {"laser", "_laser"}, {"bipod", "_legs"}, {"gl", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        // akm's barrel carries a rail underneath, and its cover's top edge takes sights.
        app::GunSession s;
        ASSERT_TRUE(s.load("akm"));
        auto& h = *s.host();
        const host::ItemRecord* item = nullptr;
        // The loop doesn't stop at a match, so the last accessory of the family is taken. The
        // family is optional and is tested before it is read.
        for (const auto* a : s.catalogue().alternatives("akm", "accessory"))
            if (a->family && *a->family == c.family) item = a;
        ASSERT_NE(item, nullptr);
        h.custom.fitAccessory(1, item->parts_id);
        auto* image = h.parts.get("accessory1");
        ASSERT_NE(image, nullptr) << "not mounted";
        engine::Point p = centreOf(*image);
        auto& touches = s.stage().touches();
        touches.dispatch(TouchPhase::Began, 0, p.x, p.y);
        touches.dispatch(TouchPhase::Ended, 0, p.x, p.y);
        s.advance(100);
        // A launcher sends off a body instead of switching on, so this case checks the launched
        // group and skips the on and off checks below.
        if (std::string(c.family) == "gl") {
            auto* body = s.physics().bodyOf(h.glAmmoGroup.get());
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->isActive());
            EXPECT_TRUE(h.glAmmoGroup->isVisible);
            continue;
        }
        EXPECT_TRUE(h.gunStatus.get("accessory1_on").isTrue());
        auto* shown = h.parts.get(std::string("accessory1") + c.shown);
        ASSERT_NE(shown, nullptr);
        if (std::string(c.family) == "bipod")
            EXPECT_GT(shown->yScale, 1);
        else
            EXPECT_TRUE(shown->isVisible);
        // A second tap at the same point switches the accessory off again, and the status is read
        // at once, with no time advanced.
        touches.dispatch(TouchPhase::Began, 0, p.x, p.y);
        touches.dispatch(TouchPhase::Ended, 0, p.x, p.y);
        EXPECT_FALSE(h.gunStatus.get("accessory1_on").isTrue());
    }
}

}  // namespace mechanism_test
