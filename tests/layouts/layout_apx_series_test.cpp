// The double-action striker pistols of the apx series side by side, one row per gun: where the
// rounds lie down each column, the slide group built held open and refitted, the path the
// magazine drops along, the slide group's shadow twin, and every member built, fired and
// restacked. A member adds its rows here.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/held_open_slide.hpp"

namespace layout_apx_series_test {

namespace {

const char* const kSeries[] = {"apx", "czp10c", "czp10f", "fn509", "echelon45f", "bu9"};

struct Place {
    double x, y;
};

}  // namespace

TEST(ApxSeries, EveryMemberIsASlidePistol) {
    for (const char* gun : kSeries) {
        SCOPED_TRACE(gun);
        const auto* g = layouts::findGun(gun);
        ASSERT_NE(g, nullptr) << "not registered";
        EXPECT_EQ(g->family, "slide_pistol");
    }
}

// Round 1 lies on the column's start; the stagger factor starts at 1.5 and, in a double column,
// decays by 0.8 to 1 after each round; bu9's single column keeps 1.5 for every step.
TEST(ApxSeries, RoundsLieDownEachColumn) {
    struct Case {
        const char* gun;
        double rotation;
        std::initializer_list<Place> places;  // rounds 1, 2, ...
    };
    const Case cases[] = {
        {"apx",
         8,
         {{115, -182}, {123.1, -153.5}, {129.58, -130.7}, {134.98, -111.7}, {140.38, -92.7}}},
        {"czp10c", 0, {{128, -171}, {137.3, -142.5}, {144.74, -119.7}, {150.94, -100.7}}},
        {"czp10f", 0, {{137, -186}, {146.3, -157.5}, {153.74, -134.7}, {159.94, -115.7}}},
        {"fn509",
         0,
         {{130, -180}, {140.5, -150}, {148.9, -126}, {155.9, -106}, {162.9, -86}, {169.9, -66}}},
        {"echelon45f", 0, {{152, -172}, {161.75, -142}, {169.55, -118}, {176.05, -98}}},
        {"bu9", 0, {{138, -156}, {143.4, -117}, {148.8, -78}}},
    };
    for (const Case& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        gun_test::BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto& places = g.host().magazineAmmoPlace;
        ASSERT_EQ(places.size(), size_t(g.host().gunStatus.get("maxMagazineNum").integer()));
        ASSERT_GE(places.size(), c.places.size());
        size_t i = 0;
        for (const Place& p : c.places) {
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(places[i].x, g.cx() + p.x, 1e-9);
            EXPECT_NEAR(places[i].y, g.cy() + p.y, 1e-9);
            EXPECT_DOUBLE_EQ(places[i].rotation, c.rotation);
            ++i;
        }
    }
}

// Built held open, the slide group stands the carrier's hold-open travel behind its closed place
// with the sights (and bu9's firing-pin block) riding in it; the slide's sub image stays on the
// frame. The carrier and its touch zone are built closed and the mechanism then takes them to
// the stop, so the first drag closes the slide. A slide refitted while held open is drawn held
// open once.
TEST(ApxSeries, SlideGroupHeldOpenAndRefitted) {
    using gun_test::HeldOpenBuild;
    using gun_test::SlidePlace;
    struct Case {
        const char* gun;
        double groupX, groupY, travel;
        std::initializer_list<HeldOpenBuild> builds;
        std::initializer_list<SlidePlace> places;
    };
    const Case cases[] = {
        {"apx",
         334,
         -136,
         162,
         {{false}, {true}, {true, "cocker02"}, {true, "cocker03"}, {false, "cocker02"}},
         {{"bolt", -54, -209, true},
          {"cockhandle", -74, -209, true},
          {"frontsight", -361, -262, false},
          {"rearsight", 246, -263, false},
          {"guide", -216, -169, false}}},
        {"czp10c",
         348,
         -109,
         172,
         {{false}, {true}, {true, "cocker02"}, {true, "cocker03"}, {false, "cocker02"}},
         {{"bolt", -40, -182, true},
          {"cockhandle", -60, -182, true},
          {"frontsight", -357, -248, false},
          {"rearsight", 243, -232, false},
          {"guide", -212, -147, false}}},
        {"czp10f",
         351,
         -124,
         172,
         {{false}, {true}, {true, "cocker02"}, {true, "cocker03"}, {false, "cocker02"}},
         {{"bolt", -37, -197, true},
          {"cockhandle", -57, -197, true},
          {"frontsight", -378, -261, false},
          {"rearsight", 266, -247, false},
          {"guide", -230, -164, false}}},
        {"fn509",
         358,
         -147,
         192,
         {{false}, {true}, {true, "cocker02"}, {true, "cocker03"}, {false, "cocker02"}},
         {{"bolt", -30, -220, true},
          {"cockhandle", -50, -220, true},
          {"frontsight", -354, -280, false},
          {"rearsight", 275, -277, false},
          {"boltstop", 282, -189, false}}},
        // echelon45f's "cocker02" family moves the front sight: the slide refitted is another.
        {"echelon45f",
         352,
         -119,
         186,
         {{false}, {true}, {true, "cocker04"}, {false, "cocker04"}},
         {{"bolt", -36, -192, true},
          {"cockhandle", -56, -192, true},
          {"cocker_sub", -341, -147, false},
          {"frontsight", -368, -256, false},
          {"rearsight", 291, -256, false}}},
        {"bu9",
         296,
         -81,
         170,
         {{false}, {true}, {true, "cocker02"}, {true, "cocker03"}, {false, "cocker02"}},
         {{"bolt", -92, -154, true},
          {"cockhandle", -7, -199, true},
          {"frontsight", -352, -227, false},
          {"rearsight", 157, -226, false},
          {"afpb", 124, -170, false}}},
    };
    for (const Case& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        gun_test::expectHeldOpenSlideGroup(c.gun, c.groupX, c.groupY, c.travel, c.builds, c.places);
        // The carrier's travel keeps the closed place it was built at.
        app::GunSession s;
        ASSERT_TRUE(s.load(c.gun, {{"isBoltstopEnabled", host::Value(true)}}));
        const auto* t = host::recordOf<host::BoltTravel>(s.host()->parts.get("bolt"));
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(t->stop_x - t->start_x, c.travel);
        EXPECT_EQ(s.host()->gunStatus.get("bolt").text(), "held");
    }
}

// The magazine group drops from where the magazine stands, slows a tenth of the way along and
// ends 150 (fn509 170) behind and 500 below, without turning.
TEST(ApxSeries, MagazineDropsAlongItsPath) {
    struct Case {
        const char* gun;
        Place start, slow, end;
    };
    const Case cases[] = {
        {"apx", {189, -210}, {204, -160}, {339, 290}},
        {"czp10c", {203, -193}, {218, -143}, {353, 307}},
        {"czp10f", {223, -208}, {238, -158}, {373, 292}},
        {"fn509", {56, -206}, {73, -156}, {226, 294}},
        {"bu9", {62, -195}, {69, -145}, {132, 305}},
    };
    for (const Case& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        gun_test::BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* rec = host::findRecord(g.host().magazineGroup.get());
        const auto* path = rec ? rec->as<host::MagazinePath>() : nullptr;
        ASSERT_NE(path, nullptr);
        EXPECT_NEAR(path->start_x, g.cx() + c.start.x, 1e-9);
        EXPECT_NEAR(path->start_y, g.cy() + c.start.y, 1e-9);
        EXPECT_NEAR(path->slow_x, g.cx() + c.slow.x, 1e-9);
        EXPECT_NEAR(path->slow_y, g.cy() + c.slow.y, 1e-9);
        EXPECT_NEAR(path->end_x, g.cx() + c.end.x, 1e-9);
        EXPECT_NEAR(path->end_y, g.cy() + c.end.y, 1e-9);
        EXPECT_EQ(path->start_degree, 0);
        EXPECT_EQ(path->slow_degree, 0);
        EXPECT_EQ(path->end_degree, 0);
        EXPECT_FALSE(path->medium_x.has_value());
        EXPECT_DOUBLE_EQ(g.host().magazineGroup->x, path->start_x);
        EXPECT_DOUBLE_EQ(g.host().magazineGroup->y, path->start_y);
    }
}

// The slide group's shadow twin stands on the group, with its anchors, once the gun is placed;
// a slide refitted afterwards (the gun now held open, or closed again) takes its twin along.
TEST(ApxSeries, SlideShadowTwinFollowsTheSlideGroup) {
    for (const char* gun : kSeries) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        gun_test::BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        auto expectAligned = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_DOUBLE_EQ(h.cockShadowGroup->x, h.cockerGroup->x);
            EXPECT_DOUBLE_EQ(h.cockShadowGroup->y, h.cockerGroup->y);
            EXPECT_DOUBLE_EQ(h.cockShadowGroup->anchorX, h.cockerGroup->anchorX);
            EXPECT_DOUBLE_EQ(h.cockShadowGroup->anchorY, h.cockerGroup->anchorY);
            EXPECT_EQ(h.cockShadowGroup->pivotPoint().x, h.cockerGroup->pivotPoint().x);
            EXPECT_EQ(h.cockShadowGroup->pivotPoint().y, h.cockerGroup->pivotPoint().y);
        };
        expectAligned("placed");
        const double closed = h.cockerGroup->x;
        h.setGunStatus("isBoltstopEnabled", true);
        g.rebuild("cocker");
        EXPECT_GT(h.cockerGroup->x, closed);
        expectAligned("refitted held open");
        h.setGunStatus("isBoltstopEnabled", false);
        g.rebuild("cocker");
        EXPECT_DOUBLE_EQ(h.cockerGroup->x, closed);
        expectAligned("refitted closed");
    }
}

// Every member racks a round in, fires it with a full pull on the trigger, cycles the next one
// in, and lays the round's case in the layer behind the gun.
TEST(ApxSeries, EveryMemberRacksAndFires) {
    for (const char* gun : kSeries) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        gun_test::GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        const int rounds = g.status("nowMagazineInsertNum").integer();
        ASSERT_GE(rounds, 2);
        ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(g));
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds - 1);
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds - 2);
        for (int i = 1; i <= g.h().init.extractAmmoImageNum; ++i)
            EXPECT_EQ(g.h().extractAmmoGroup[size_t(i)]->parent(), g.h().gunFar.get()) << i;
    }
}

}  // namespace layout_apx_series_test
