// ak12 and ak200 over the ak203: the ak12 built without rod, side rail or rear sight (and a
// request for one of them building nothing), its lever of four positions and its railed hand
// guard that takes touches; the ak200's dust cover standing for the lever's position and drawn
// right under it, its unit and cover records, its grip that takes no touch; and on both, a lever
// rebuilt goes back to full whatever position it was in.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/gun_fixture.hpp"

namespace layout_ak12_ak200_test {

namespace {

using gun_test::BuiltGun;
using gun_test::stackingOf;

int statusInt(BuiltGun& g, const char* key) {
    return int(g.host().gunStatus.get(key).integer());
}

// ---- ak12 ----

TEST(Ak12, BuildsNoRodSideRailOrRearSight) {
    BuiltGun g("ak12");
    ASSERT_TRUE(g.loaded());
    for (const char* gone : {"guide", "siderail", "rearsight_base", "rearsight"}) {
        SCOPED_TRACE(gone);
        EXPECT_EQ(g.part(gone), nullptr);
        EXPECT_FALSE(g.host().partsInfo.count(gone));
    }
    // Asked for one of them anyway, with a full restack: nothing is made and every object
    // keeps its place in the order.
    const auto before = stackingOf(g.objects());
    for (const char* gone : {"rearsight", "guide", "siderail", "rearsight_base"}) {
        g.rebuild(gone, [](host::Request& r) { r.is_replace = host::Value(true); });
        EXPECT_EQ(g.part(gone), nullptr) << gone;
    }
    EXPECT_EQ(stackingOf(g.objects()), before);
}

// The burst stands between full and single: a lever stepped on from full fires two a pull,
// then one; the drag flags of the burst are full's, single is left either way.
TEST(Ak12, LeverStepsThroughBurstOfTwoToSingle) {
    BuiltGun g("ak12");
    ASSERT_TRUE(g.loaded());
    const auto* sel = g.mech<host::Selector>("selector");
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->positions.size(), 4u);
    const auto& burst = sel->positions[2];
    EXPECT_EQ(burst.fire_num, 2);
    EXPECT_EQ(burst.mode, "burst");
    EXPECT_FALSE(burst.move_both);
    EXPECT_EQ(burst.is_x_reverse, sel->positions[1].is_x_reverse);
    const auto& single = sel->positions[3];
    EXPECT_EQ(single.fire_num, 1);
    EXPECT_EQ(single.mode, "single");
    EXPECT_TRUE(single.move_both);
    EXPECT_FALSE(single.is_x_reverse.has_value());
    EXPECT_FALSE(single.is_y_reverse.has_value());
    // Each stop further down than the one before.
    for (size_t i = 1; i < sel->positions.size(); ++i)
        EXPECT_LT(sel->positions[i].degree, sel->positions[i - 1].degree) << i;
}

// The hand guard carries its three rails top, left, bottom, and a touch on it reaches the hand
// guard's action (the hint), which the ak203's hand guard does not take.
TEST(Ak12, HandguardRailedOnThreeSidesTakesTouches) {
    BuiltGun g("ak12");
    ASSERT_TRUE(g.loaded());
    const auto* rec = g.record("handguard");
    ASSERT_TRUE(rec && rec->rails);
    ASSERT_EQ(rec->rails->size(), 3u);
    const char* sides[] = {"top,", "left,", "bottom,"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*rec->rails)[i].rfind(sides[i], 0), 0u) << i;
    std::string hint;
    g.host().gunStatus.subscribe("test", [&](const std::string& key, const host::Value& v) {
        if (key == "hint") hint = v.text();
    });
    auto* handguard = g.part("handguard");
    ASSERT_TRUE(handguard->onTouch);
    engine::TouchEvent touch;
    touch.x = touch.xStart = handguard->x;
    touch.y = touch.yStart = handguard->y;
    touch.target = handguard;
    EXPECT_FALSE(handguard->onTouch(touch)) << "a hint never keeps the touch";
    EXPECT_EQ(hint, "handguard");
    BuiltGun template_("ak203");
    ASSERT_TRUE(template_.loaded());
    EXPECT_FALSE(template_.part("handguard")->onTouch);
}

// ---- both: the lever rebuilt ----

// A lever rebuilt goes back to full at its full angle, whatever position it was in; a rotation
// in the request turns it, and the gun's position is the one the lever then shows.
TEST(Ak12Series, LeverRebuiltStartsOnFull) {
    struct Case {
        const char* gun;
        double fullDegree;
    };
    for (const Case& c : {Case{"ak12", -12}, Case{"ak200", 43}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_EQ(g.part("selector")->rotation, c.fullDegree);
        EXPECT_EQ(statusInt(g, "selectedNo"), 2);
        EXPECT_EQ(statusInt(g, "selectedOrgNo"), 2);
        g.host().setGunStatus("selectedNo", 3);
        g.rebuild("selector");
        EXPECT_EQ(statusInt(g, "selectedNo"), 2);
        EXPECT_EQ(statusInt(g, "selectedOrgNo"), 2);
        EXPECT_EQ(g.part("selector")->rotation, c.fullDegree);
        // Turned by the request to 5 degrees, the lever stands nearest safe, and the status
        // follows the lever as drawn rather than saying full under a lever that shows safe.
        g.rebuild("selector", [](host::Request& r) { r.rotation = 5; });
        EXPECT_EQ(g.part("selector")->rotation, 5);
        EXPECT_EQ(statusInt(g, "selectedNo"), 1);
        EXPECT_TRUE(g.host().gunStatus.get("isSafety").isTrue());
    }
}

// ---- ak200 ----

// The dust cover stands for the lever's position: built after the lever, it takes full's turn
// and shift from its own place, and it is drawn right under the lever, over the unit.
TEST(Ak200, DustCoverStandsForTheLeverAndLiesUnderIt) {
    BuiltGun g("ak200");
    ASSERT_TRUE(g.loaded());
    const auto* cover = g.part("dustcover");
    const auto* rec = g.record("dustcover");
    ASSERT_TRUE(cover && rec && rec->org_x);
    EXPECT_EQ(*rec->org_x, g.cx() + 232);
    EXPECT_EQ(cover->x, *rec->org_x - 2);
    EXPECT_EQ(cover->y, g.cy() - 58);
    EXPECT_EQ(cover->rotation, -10);
    EXPECT_EQ(rec->id, "ak2_safety");
    const auto order = stackingOf(g.objects());
    ASSERT_TRUE(order.count("unit") && order.count("selector"));
    EXPECT_EQ(order.at("dustcover").first, order.at("selector").first);
    EXPECT_EQ(order.at("dustcover").second + 1, order.at("selector").second);
    EXPECT_EQ(order.at("unit").second + 1, order.at("dustcover").second);

    // The cover rebuilt while the lever is on single stands for single.
    g.host().setGunStatus("selectedNo", 3);
    g.rebuild("dustcover");
    EXPECT_EQ(g.part("dustcover")->rotation, -11);
    EXPECT_EQ(g.part("dustcover")->x, g.cx() + 233);
}

// The unit and the cover are parts of their own categories with their records; the cover is
// what the user customises in the lever's name, the lever itself is not; the grip takes no touch.
TEST(Ak200, UnitCoverAndLeverRecords) {
    BuiltGun g("ak200");
    ASSERT_TRUE(g.loaded());
    auto& info = g.host().partsInfo;
    const auto* unit = g.record("unit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->category, "unit");
    EXPECT_EQ(info.at("unit").name_en, "Cleaning rod");
    EXPECT_FALSE(info.at("unit").is_custom);
    EXPECT_EQ(info.at("dustcover").name_en, "Selector");
    EXPECT_TRUE(info.at("dustcover").is_custom);
    EXPECT_EQ(info.at("selector").name_en, "Selector");
    EXPECT_FALSE(info.at("selector").is_custom);
    EXPECT_FALSE(g.part("grip")->onTouch);
    // A fitted unit is filed under its part id.
    g.rebuild("unit", [](host::Request& r) { r.parts_id = "unit02"; });
    EXPECT_EQ(g.record("unit")->parts_id, "unit02");
}

}  // namespace

}  // namespace layout_ak12_ak200_test
