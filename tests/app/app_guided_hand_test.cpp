// The gun worked as "How to" shows it, in the gun scene the window shows: every touch at the
// middle of the part the guide outlines, each drag along its arrow and as far, so a part the
// overlay points at but the finger cannot work there is caught on every gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/gun_feed.hpp"
#include "app/part_guide.hpp"
#include "host/actions/actions.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/host.hpp"
#include "tests/app_fixture.hpp"
#include "tests/gun_fixture.hpp"

namespace app_guided_hand_test {

namespace {

using app_test::App;

// The finger works the part as its guide says: a tap, a press held `pressMs`, or a drag along
// the arrow as far as it reaches; then the gun runs `settleMs`.
void work(App& a, const app::PartGuide& g, double pressMs = 100, double settleMs = 600) {
    const double x = (g.bounds.xMin + g.bounds.xMax) / 2, y = (g.bounds.yMin + g.bounds.yMax) / 2;
    auto& touches = a.touches();
    touches.dispatch(engine::TouchPhase::Began, 3, x, y);
    double endX = x, endY = y;
    if (g.gesture == app::Gesture::Drag) {
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            a.frame();
            endX = x + g.direction.x * g.distance * i / steps;
            endY = y + g.direction.y * g.distance * i / steps;
            touches.dispatch(engine::TouchPhase::Moved, 3, endX, endY);
        }
    } else if (g.gesture == app::Gesture::Press) {
        a.frame(pressMs);
    } else {
        a.frame();
    }
    touches.dispatch(engine::TouchPhase::Ended, 3, endX, endY);
    for (double ms = 0; ms < settleMs; ms += 1000.0 / 60) a.frame();
}

// The guide "How to" shows for one of `actions`, first drawn part first; none where it shows none.
std::optional<app::PartGuide> shownGuide(App& a, const std::set<std::string>& actions) {
    for (const app::PartGuide& g : app::guidesToShow(app::partGuides(a.host())))
        if (actions.count(g.action)) return g;
    return std::nullopt;
}

class EveryGunWorkedAsShown : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, EveryGunWorkedAsShown,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

TEST_P(EveryGunWorkedAsShown, MadeSafeThroughTheGuidedPartTheTriggerFiresNothing) {
    App a;
    a.open(GetParam());
    const std::set<std::string> safeties = {"selector", "safety", "safety_rotate"};
    if (!shownGuide(a, safeties)) GTEST_SKIP() << "no safety shown";
    host::Host& h = a.host();
    bool hasSafe = false;
    if (const auto* s = host::recordOf<host::Selector>(h.parts.get("selector")))
        for (const auto& p : s->positions) hasSafe = hasSafe || p.is_safety;
    if (const auto* s = host::recordOf<host::PushSafety>(h.parts.get("safety")))
        for (const auto& p : s->positions) hasSafe = hasSafe || p.is_safety;
    if (!hasSafe) GTEST_SKIP() << "no safe position (a selector of fire modes alone)";
    // Loaded and cocked, as a gun is made safe (a frame safety holds only a cocked hammer).
    a.host().actions.mechanism.setMagazineRounds(5);
    a.host().setGunStatus("chamber", "round");
    a.host().setGunStatus("hammer", "cocked");
    a.frame();
    // Each touch steps a lever or a button on to its next position: safe comes round.
    for (int i = 0; i < 6 && !a.host().gunStatus.get("isSafety").isTrue(); ++i)
        if (auto g = shownGuide(a, safeties)) work(a, *g);
    ASSERT_TRUE(a.host().gunStatus.get("isSafety").isTrue()) << "never made safe as shown";
    a.host().setGunStatus("chamber", "round");
    a.host().setGunStatus("hammer", "cocked");
    a.frame();
    const long before = a.host().gunStatus.get("firedRounds").integer();
    auto trigger = shownGuide(a, {"trigger"});
    ASSERT_TRUE(trigger);
    work(a, *trigger, 300);
    EXPECT_EQ(a.host().gunStatus.get("firedRounds").integer(), before);
}

TEST_P(EveryGunWorkedAsShown, WithTheMagazineOutHowToShowsTheTouchThatPutsOneIn) {
    App a;
    a.open(GetParam());
    host::Host& h = a.host();
    if (h.gunStatus.has("cylinderStatus")) GTEST_SKIP() << "a revolver loads its cylinder";
    // Dropped by the catch as its guide says; a catch that drops nothing (a tube's loading
    // zone, a feed cover's latch) loads its own way.
    auto dropped = [&] { return !h.gunStatus.get("isMagazineInserted").isTrue(); };
    if (auto c = shownGuide(a, {"magazinecatch"})) work(a, *c, 100, 1500);
    if (!dropped()) GTEST_SKIP() << "the catch drops no magazine";
    std::vector<app::PartGuide> loading;
    for (const app::PartGuide& g : app::guidesToShow(app::partGuides(h)))
        if (g.action == "magazinewell" || g.action == "magazinecatch") loading.push_back(g);
    ASSERT_FALSE(loading.empty()) << "How to shows nothing that loads a magazine";
    EXPECT_TRUE(std::any_of(loading.begin(), loading.end(), [](const app::PartGuide& g) {
        return g.action == "magazinewell";
    })) << "the empty well is not shown";
    for (const app::PartGuide& g : loading) {
        SCOPED_TRACE(g.key + ": " + g.how_en);
        work(a, g, 100, 1200);
        EXPECT_TRUE(h.gunStatus.get("isMagazineInserted").isTrue());
        h.actions.mechanism.releaseMagazine();
        for (int i = 0; i < 90; ++i) a.frame();
        ASSERT_TRUE(dropped());
    }
}

// A tube loads through its loading port: with the tube empty How to shows the touch there, and
// that touch pushes a shell in.
TEST_P(EveryGunWorkedAsShown, WithTheTubeEmptyHowToShowsTheTouchThatLoadsAShell) {
    App a;
    a.open(GetParam());
    host::Host& h = a.host();
    if (app::feedOf(h) != app::Feed::Tube) GTEST_SKIP() << "no tube";
    h.actions.mechanism.setMagazineRounds(0);
    a.frame();
    auto port = shownGuide(a, {"magazinecatch"});
    ASSERT_TRUE(port) << "How to shows nothing that loads the tube";
    work(a, *port);
    EXPECT_EQ(h.actions.mechanism.magazineRounds(), 1) << port->key << ": " << port->how_en;
}

// A revolver loads through its open cylinder: the latch worked as shown swings it out, and the
// cylinder's touch shown then brings the speedloader's rounds into the empty chambers.
TEST_P(EveryGunWorkedAsShown, WithTheCylinderEmptyHowToShowsTheTouchesThatLoadIt) {
    App a;
    a.open(GetParam());
    host::Host& h = a.host();
    if (!h.gunStatus.has("cylinderStatus")) GTEST_SKIP() << "no cylinder";
    for (auto& chamber : h.cylinderStatus) chamber.ammo_status = host::ChamberRecord::Empty;
    auto latch = shownGuide(a, {"magazinecatch"});
    ASSERT_TRUE(latch) << "How to shows no latch";
    work(a, *latch, 100, 1000);
    std::optional<app::PartGuide> load;
    for (const app::PartGuide& g : app::guidesToShow(app::partGuides(h)))
        if (g.action == "cylinder" && g.gesture == app::Gesture::Tap) load = g;
    ASSERT_TRUE(load) << "How to shows nothing that loads the open cylinder";
    work(a, *load, 100, 3000);
    EXPECT_TRUE(
        std::any_of(h.cylinderStatus.begin(), h.cylinderStatus.end(),
                    [](const auto& c) { return c.ammo_status == host::ChamberRecord::Loaded; }))
        << load->key << ": " << load->how_en;
}

// A belt under a feed cover loads through it: the cover opened as shown, a tap on the belt takes
// it out and another lays it in again. (A belt carried in a box that drops like a magazine loads
// through its catch, as a box magazine does.)
TEST_P(EveryGunWorkedAsShown, WithTheCoverOpenHowToShowsTheTouchThatLaysTheBeltIn) {
    App a;
    a.open(GetParam());
    host::Host& h = a.host();
    if (!h.gunStatus.has("isFeedCoverOpen")) GTEST_SKIP() << "no feed cover";
    if (!h.gunStatus.get("isFeedCoverOpen").isTrue()) {
        auto cover = shownGuide(a, {"magazinecatch"});
        ASSERT_TRUE(cover) << "How to shows nothing that opens the feed cover";
        work(a, *cover, 300, 1500);
        ASSERT_TRUE(h.gunStatus.get("isFeedCoverOpen").isTrue())
            << cover->key << ": " << cover->how_en;
    }
    auto belt = shownGuide(a, {"belt"});
    ASSERT_TRUE(belt) << "How to shows nothing that lays a belt in";
    const bool in = h.gunStatus.get("isMagazineInserted").isTrue();
    work(a, *belt, 100, 1500);
    EXPECT_NE(h.gunStatus.get("isMagazineInserted").isTrue(), in) << belt->how_en;
    work(a, *belt, 100, 1500);
    EXPECT_EQ(h.gunStatus.get("isMagazineInserted").isTrue(), in) << belt->how_en;
}

// The bolt's arrow is the whole stroke that works it: a self-loading bolt drawn as far and let go
// chambers a round from the magazine and leaves the hammer cocked.
TEST_P(EveryGunWorkedAsShown, TheBoltDrawnAlongItsArrowChambersAndCocks) {
    App a;
    a.open(GetParam());
    host::Host& h = a.host();
    auto bolt = shownGuide(a, {"bolt"});
    const auto* travel = host::recordOf<host::BoltTravel>(h.parts.get("bolt"));
    if (!bolt || !travel || travel->is_boltaction.value_or(false)) GTEST_SKIP() << "no self-loader";
    // A double-action-only hammer never stays cocked.
    const auto* trigger = host::recordOf<host::TriggerGroup>(h.triggerGroup.get());
    const bool actionOnly = trigger && trigger->is_action_only;
    if (h.gunStatus.has("cylinderStatus")) GTEST_SKIP() << "a revolver";
    h.setGunStatus("isSafety", false);
    h.actions.mechanism.setMagazineRounds(5);
    h.setGunStatus("chamber", "empty");
    a.frame();
    work(a, *bolt, 100, 1000);
    EXPECT_EQ(h.gunStatus.get("chamber").text(), "round") << bolt->key;
    if (!actionOnly && host::recordOf<host::Hammer>(h.parts.get("hammer"))) {
        EXPECT_EQ(h.gunStatus.get("hammer").text(), "cocked") << bolt->key;
    }
}

// The ejector rod's arrow is the whole stroke that works it: the cylinder swung out by its
// latch as shown, the rod pushed along its arrow and as far throws every case out.
TEST_P(EveryGunWorkedAsShown, TheEjectorRodPushedAlongItsArrowThrowsTheCasesOut) {
    App a;
    a.open(GetParam());
    host::Host& h = a.host();
    if (!h.gunStatus.has("cylinderStatus")) GTEST_SKIP() << "no cylinder";
    for (auto& chamber : h.cylinderStatus) chamber.ammo_status = host::ChamberRecord::Spent;
    auto latch = shownGuide(a, {"magazinecatch"});
    ASSERT_TRUE(latch) << "How to shows no latch";
    work(a, *latch, 100, 1000);
    std::optional<app::PartGuide> rod;
    for (const app::PartGuide& g : app::guidesToShow(app::partGuides(h)))
        if (g.action == "cylinder" && g.gesture == app::Gesture::Drag) rod = g;
    if (!rod) GTEST_SKIP() << "no ejector rod";
    work(a, *rod, 100, 400);
    for (const auto& chamber : h.cylinderStatus)
        EXPECT_EQ(chamber.ammo_status, host::ChamberRecord::Empty)
            << "chamber " << chamber.chamber_no << " kept its case: " << rod->key;
}

// A stock's release lever frees its piece for a second finger; one pointer (a mouse) works it
// too: a tap on the lever, then the piece as its guide says, moves the piece, and the lever comes
// up once it has moved.
TEST_P(EveryGunWorkedAsShown, AReleaseLeverTappedLetsOnePointerMoveThePiece) {
    App a;
    a.open(GetParam());
    host::Host& h = a.host();
    std::vector<app::PartGuide> guides = app::guidesToShow(app::partGuides(h));
    auto leverGuide = std::find_if(guides.begin(), guides.end(),
                                   [](const app::PartGuide& g) { return g.key == "stock_lever"; });
    if (leverGuide == guides.end()) GTEST_SKIP() << "no release lever";
    const std::string freed = host::leverFrees(h.parts);
    if (freed.empty()) GTEST_SKIP() << "the lever frees nothing";
    auto pieceGuide = std::find_if(guides.begin(), guides.end(), [&](const app::PartGuide& g) {
        return g.action == "stock" && g.key != "stock_lever" && g.category == freed;
    });
    if (pieceGuide == guides.end())
        pieceGuide = std::find_if(guides.begin(), guides.end(), [&](const app::PartGuide& g) {
            return g.key.rfind(freed, 0) == 0;
        });
    ASSERT_NE(pieceGuide, guides.end()) << "no guide for " << freed;
    const engine::DisplayObject* piece = h.parts.get(freed);
    ASSERT_NE(piece, nullptr);
    auto pose = [&] { return std::vector<double>{piece->x, piece->y, piece->rotation}; };
    const std::vector<double> before = pose();
    work(a, *leverGuide);
    // A lever guided as a drag draws the piece itself.
    const app::PartGuide& worked = pose() == before ? *pieceGuide : *leverGuide;
    if (pose() == before) work(a, *pieceGuide);
    EXPECT_NE(pose(), before) << pieceGuide->key << " did not move";
    // An arrow is the whole stroke: drawn along it, the piece runs to the end of its travel (a
    // piece that moves in steps, to its last step).
    const auto* travel = host::recordOf<host::StockPieceTravel>(h.parts.get(freed));
    if (worked.gesture == app::Gesture::Drag && travel) {
        const std::vector<double> after = pose();
        EXPECT_NEAR(std::hypot(after[0] - before[0], after[1] - before[1]),
                    std::hypot(travel->distanceX, travel->distanceY), std::max(0.5, travel->step))
            << worked.key << " stopped short";
    }
    EXPECT_FALSE(h.gunStatus.get("isStockLeverHeld").isTrue()) << "the lever stayed pressed";
}

}  // namespace

}  // namespace app_guided_hand_test
