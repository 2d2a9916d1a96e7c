// The double-action pistols' template worked through: where its rounds lie down the staggered
// column, the trigger group's pivot, the slide group built held open and refitted, the margins
// of an accessory slot under the frame, where the muzzle stands after a refit or a refusal, the
// back strap and grip moved by their items, and the lever rebuilt at the angle of its position.
#include <gtest/gtest.h>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/held_open_slide.hpp"
#include "tests/muzzle_on_barrel.hpp"
#include "tests/slot_margins.hpp"

namespace layout_hk45_test {

namespace {

constexpr const char* kGun = "hk45";

}  // namespace

// The step factor starts at 1.5 and decays by 0.8 to 1: rounds 1 to 4 lie at the places worked
// out by hand, each further one 8.1 right, 28 lower and 0.1 degree less than the one before.
TEST(Hk45, RoundsLieDownTheStaggeredColumn) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "hk45 is not registered";
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    const int n = g.host().gunStatus.get("maxMagazineNum").integer();
    ASSERT_EQ(n, 10);
    const auto& places = g.host().magazineAmmoPlace;
    ASSERT_GE(places.size(), size_t(n));
    struct Place {
        double x, y, rotation;
    };
    const Place first[] = {
        {136, -197, 4}, {148.15, -155, 3.85}, {157.87, -121.4, 3.73}, {165.97, -93.4, 3.63}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(places[i].x, g.cx() + first[i].x, 1e-6);
        EXPECT_NEAR(places[i].y, g.cy() + first[i].y, 1e-6);
        EXPECT_NEAR(places[i].rotation, first[i].rotation, 1e-6);
    }
    for (size_t i = 4; i < size_t(n); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(places[i].x - places[i - 1].x, 8.1, 1e-6);
        EXPECT_NEAR(places[i].y - places[i - 1].y, 28, 1e-6);
        EXPECT_NEAR(places[i].rotation - places[i - 1].rotation, -0.1, 1e-6);
    }
}

// A trigger 120 by 100 drawn at (-31, -103) turns about its marker 51 right and 37 up: the group
// is anchored at (0.925, 0.13) of the trigger's box and stands on the marker, the trigger drawn
// where it was laid out; a handed-in angle turns the group and its shadow twin alike.
TEST(Hk45, TriggerGroupTurnsAboutItsMarker) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "hk45 is not registered";
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    host::ItemRecord wide;
    wide.parts_id = "trigger91";
    wide.category = "trigger";
    wide.name_jp = wide.name_en = "Wide trigger";
    wide.width = 120;
    wide.height = 100;
    g.addItem(wide);
    struct Case {
        std::optional<double> rotation;
        double degree;
    };
    const Case cases[] = {{std::nullopt, 0}, {-20, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        g.rebuild("trigger", [&](host::Request& r) {
            r.parts_id = std::string("trigger91");
            r.rotation = c.rotation;
        });
        const engine::Group& group = *g.host().triggerGroup;
        EXPECT_NEAR(group.anchorX, 0.925, 1e-9);
        EXPECT_NEAR(group.anchorY, 0.13, 1e-9);
        EXPECT_DOUBLE_EQ(group.x, g.cx() + 20);
        EXPECT_DOUBLE_EQ(group.y, g.cy() - 140);
        EXPECT_DOUBLE_EQ(group.rotation, c.degree);
        EXPECT_DOUBLE_EQ(g.host().triggerShadowGroup->rotation, c.degree);
        EXPECT_DOUBLE_EQ(g.host().triggerShadowGroup->x, group.x);
        if (c.rotation) continue;
        const engine::Point drawn = gun_test::inLayer(*g.part("trigger"), g.host().gunMain.get());
        EXPECT_NEAR(drawn.x, g.cx() - 31, 1e-9);
        EXPECT_NEAR(drawn.y, g.cy() - 103, 1e-9);
    }
}

// Built held open the slide group stands 189 behind its closed place, the carrier and the touch
// zone with it, while the slide's sub image stays on the frame; a slide refitted while held open is
// drawn held open once, not 378 back.
TEST(Hk45, SlideGroupHeldOpenAndRefitted) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "hk45 is not registered";
    // The carrier and its touch zone are taken as standing at the stop with the slide, so that
    // the first drag closes it; the sub image stays on the frame.
    gun_test::expectHeldOpenSlideGroup(
        kGun, 347, -176, 189,
        {{false}, {true}, {true, "cocker02"}, {true, "cocker03"}, {false, "cocker02"}},
        {{"bolt", -41, -249, true},
         {"cockhandle", -41, -249, true},
         {"cocker_sub", -373, -179, false}});
}

TEST(Hk45, SlotMarginsFromTheAnchorTheItemGivesOrTheGroupHad) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "hk45 is not registered";
    gun_test::expectBoxSlotMarginsFollowTheAnchor(kGun);
}

// The muzzle stands at the fitted barrel's front end, moved by the built device's own offsets:
// a screw-on device refused by an unthreaded barrel leaves the default muzzle unmoved, and a
// barrel refitted alone has the muzzle built on it again (a suppressor on the threaded barrel
// goes when an unthreaded one is fitted, and the muzzle follows a longer barrel's front).
TEST(Hk45, MuzzleStandsOnTheFittedBarrel) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "hk45 is not registered";
    gun_test::expectMuzzleOnFittedBarrel(
        kGun, {
                  {{}, nullptr, 0, -251},
                  {{{"muzzle", "muzzle03"}}, nullptr, 0, -251},
                  {{{"muzzle", "muzzle02"}}, nullptr, 0, -251},
                  {{{"muzzle", "muzzle04"}}, "muzzle04", 30, -252},
                  {{{"barrel", "barrel02"}, {"muzzle", "muzzle03"}}, "muzzle03", 4, -253},
                  {{{"barrel", "barrel02"}, {"muzzle", "muzzle02"}, {"barrel", "barrel03"}},
                   nullptr,
                   0,
                   -251},
                  {{{"muzzle", "muzzle04"}, {"barrel", "barrel03"}}, "muzzle04", 30, -252},
              });
}

// The back strap hangs by its top-left corner at (262, -57) and the grip stands at (247, 63),
// each moved by its fitted item's offsets.
TEST(Hk45, BackStrapAndGripMovedByTheirItems) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "hk45 is not registered";
    struct Case {
        const char* category;
        const char* part;  // nullptr: the default
        double x, y;
    };
    const Case cases[] = {{"backstrap", nullptr, 262, -57},
                          {"backstrap", "backstrap02", 268, -59},
                          {"backstrap", "backstrap03", 258, -57},
                          {"grip", nullptr, 247, 63},
                          {"grip", "grip02", 250, 61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + (c.part ? c.part : "default"));
        gun_test::BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        if (c.part) g.host().custom.fit(c.category, c.part);
        engine::DisplayObject* p = g.part(c.category);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->x, g.cx() + c.x);
        EXPECT_DOUBLE_EQ(p->y, g.cy() + c.y);
    }
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    EXPECT_DOUBLE_EQ(g.part("backstrap")->anchorX, 0);
    EXPECT_DOUBLE_EQ(g.part("backstrap")->anchorY, 0);
}

// A lever built or rebuilt stands at the angle of the position the gun status names: built at
// fire (2, level); rebuilt with a handed-in angle, the status follows the angle it stands at.
TEST(Hk45, LeverRebuiltAtTheAngleOfItsPosition) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "hk45 is not registered";
    struct Case {
        std::optional<double> rotation;
        int selectedNo;
        double degree;
    };
    const Case cases[] = {{std::nullopt, 2, 0}, {15, 1, 15}, {0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation ? std::to_string(*c.rotation) : "none");
        gun_test::BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), 2);
        g.rebuild("selector", [&](host::Request& r) { r.rotation = c.rotation; });
        const int no = g.host().gunStatus.get("selectedNo").integer();
        EXPECT_EQ(no, c.selectedNo);
        EXPECT_EQ(g.host().gunStatus.get("selectedOrgNo").integer(), no);
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, c.degree);
        const auto* sel = g.record("selector")->as<host::Selector>();
        ASSERT_NE(sel, nullptr);
        ASSERT_EQ(sel->positions.size(), 3u);
        EXPECT_DOUBLE_EQ(sel->positions[size_t(no - 1)].degree, g.part("selector")->rotation);
    }
}

}  // namespace layout_hk45_test
