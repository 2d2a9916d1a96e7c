// The single-action pistols' template worked through: where its rounds lie, where a muzzle
// device stands and where its label goes (a refused screw-on device shifts nothing), the margins
// of an accessory slot on its frame, the slide group built held open, the trigger's pivot, and
// the mechanism through the gun: safe with the slide drawn back holds it open, and no shot
// without a magazine.
#include <gtest/gtest.h>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/held_open_slide.hpp"

namespace layout_browninghp_test {

namespace {

constexpr const char* kGun = "browninghp";

}  // namespace

// The staggered column is spaced like a single one: round i lies (i - 1) steps of (6.5, 26)
// below the start point, all at the start angle; round 5 at (+202, -51).
TEST(Browninghp, RoundsStepDownTheColumnOneStepApart) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "browninghp is not registered";
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    const auto& places = g.host().magazineAmmoPlace;
    ASSERT_GE(places.size(), 13u);
    ASSERT_EQ(g.host().gunStatus.get("maxMagazineNum").integer(), 13);
    for (size_t i = 0; i < 13; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(places[i].x, g.cx() + 176 + 6.5 * i, 1e-9);
        EXPECT_NEAR(places[i].y, g.cy() - 155 + 26.0 * i, 1e-9);
        EXPECT_EQ(places[i].rotation, 0);
    }
    EXPECT_NEAR(places[4].x, g.cx() + 202, 1e-9);
    EXPECT_NEAR(places[4].y, g.cy() - 51, 1e-9);
}

// A device stands at the barrel's front end moved by its own record's offsets, and its label
// gives back the horizontal one: it stays at -30 whichever device is fitted. A screw-on device
// refused by the unthreaded barrel leaves the default muzzle, unmoved, with the label at -30.
TEST(Browninghp, MuzzleStandsByTheBuiltDeviceAndItsLabelStays) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "browninghp is not registered";
    struct Case {
        const char* barrel;  // nullptr: the default, unthreaded barrel
        const char* muzzle;  // asked for
        const char* built;   // nullptr: the default muzzle
        double dx, dy;       // from the barrel's front end, and y from the screen centre
        double label;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 0, -201, -30},
        {nullptr, "muzzle04", "muzzle04", 30, -202, -60},
        {nullptr, "muzzle03", nullptr, 0, -201, -30},
        {nullptr, "muzzle02", nullptr, 0, -201, -30},
        {"barrel02", "muzzle03", "muzzle03", 4, -203, -34},
        {"barrel02", "muzzle04", "muzzle04", 30, -202, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.barrel ? c.barrel : "default") + " " +
                     (c.muzzle ? c.muzzle : "default"));
        gun_test::BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        if (c.barrel)
            g.rebuild("barrel", [&](host::Request& r) { r.parts_id = std::string(c.barrel); });
        host::Request left = g.rebuild("muzzle", [&](host::Request& r) {
            if (c.muzzle) r.parts_id = std::string(c.muzzle);
        });
        const std::optional<std::string> built =
            c.built ? std::optional<std::string>(c.built) : std::nullopt;
        EXPECT_EQ(left.parts_id, built);
        ASSERT_NE(g.record("muzzle"), nullptr);
        EXPECT_EQ(g.record("muzzle")->parts_id, built);
        engine::DisplayObject* barrel = g.part("barrel");
        engine::DisplayObject* muzzle = g.part("muzzle");
        ASSERT_NE(barrel, nullptr);
        ASSERT_NE(muzzle, nullptr);
        EXPECT_NEAR(muzzle->x - (barrel->x - barrel->width() * barrel->xScale), c.dx, 1e-9);
        EXPECT_NEAR(muzzle->y, g.cy() + c.dy, 1e-9);
        EXPECT_DOUBLE_EQ(g.host().partsInfo.at("muzzle").custom_offset_x, c.label);
        EXPECT_DOUBLE_EQ(g.host().partsInfo.at("muzzle").custom_offset_y, -10);
    }
}

// A slot's margins run from its anchor point to the edges of what it holds. A record that gives
// the direction's horizontal mount anchor alone moves only that one: the margins take the new
// horizontal anchor and the vertical one the slot had (a slot emptied for the refit stands as the
// host made it, anchored at its middle).
TEST(Browninghp, SlotMarginsFollowTheMountAnchorsGiven) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "browninghp is not registered";
    struct Case {
        const char* accessory;
        double anchorX, anchorY;  // of the slot group once fitted
    };
    const Case cases[] = {{"accessory01", 0.5, 0}, {"accessory91", 0.25, 0.5}};
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    host::ItemRecord half = *g.item("accessory01");
    half.parts_id = "accessory91";
    half.accessories->keyed.erase("mount_anchorY_down");
    half.accessories->keyed["mount_anchorX_down"] = 0.25;
    g.addItem(half);
    auto& h = g.host();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accessory);
        h.custom.fitAccessory(1, c.accessory);
        ASSERT_TRUE(h.parts.has("accessory1"));
        const engine::Group& slot = *h.mountGroup[1];
        EXPECT_DOUBLE_EQ(slot.anchorX, c.anchorX);
        EXPECT_DOUBLE_EQ(slot.anchorY, c.anchorY);
        const auto* rec = host::findRecord(&slot)->as<host::SlotRecord>();
        ASSERT_NE(rec, nullptr);
        const engine::Bounds b = slot.childrenBounds();
        const layouts::Margins want =
            layouts::marginsOf(b.width(), b.height(), c.anchorX, c.anchorY);
        EXPECT_DOUBLE_EQ(rec->margin_left, want.left);
        EXPECT_DOUBLE_EQ(rec->margin_right, want.right);
        EXPECT_DOUBLE_EQ(rec->margin_top, want.top);
        EXPECT_DOUBLE_EQ(rec->margin_bottom, want.bottom);
        EXPECT_NEAR(rec->margin_top + rec->margin_bottom, b.height(), 1e-9);
        EXPECT_NEAR(rec->margin_left + rec->margin_right, b.width(), 1e-9);
    }
}

// Built held open the slide group stands 190 behind its closed place, and the carrier and the
// touch zone are taken as standing there with it, so that the first drag closes the slide. A
// slide fitted while held open is again drawn held open, and is not shifted twice.
TEST(Browninghp, SlideGroupHeldOpenAndRefitted) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "browninghp is not registered";
    gun_test::expectHeldOpenSlideGroup(
        kGun, 343, -106, 190, {{false}, {true}, {true, "cocker02"}, {false, "cocker03"}},
        {{"bolt", -45, -196, true}, {"cockhandle", -45, -196, true}});
}

// The trigger turns about a pivot 38 right of and 96 above its own place, and the group stands
// on that pivot; a grip with item offsets stands where the frame puts it.
TEST(Browninghp, TriggerPivotAndGripPlace) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "browninghp is not registered";
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* marker = g.part("trigger_center");
    ASSERT_NE(marker, nullptr);
    EXPECT_DOUBLE_EQ(marker->x, g.cx() + 43);
    EXPECT_DOUBLE_EQ(marker->y, g.cy() - 118);
    EXPECT_DOUBLE_EQ(g.host().triggerGroup->x, g.cx() + 43);
    EXPECT_DOUBLE_EQ(g.host().triggerGroup->y, g.cy() - 118);
    g.host().custom.fit("grip", "grip02");
    ASSERT_NE(g.item("grip02"), nullptr);
    ASSERT_TRUE(g.item("grip02")->offsetX.has_value());
    EXPECT_DOUBLE_EQ(g.part("grip")->x, g.cx() + 270);
    EXPECT_DOUBLE_EQ(g.part("grip")->y, g.cy() + 67);
}

// With the slide drawn back by hand the lever goes onto safe, and the slide let go stays open on
// it; taking the lever off safe lets the slide run home and chamber a round.
TEST(Browninghp, SafeWithTheSlideDrawnBackHoldsItOpen) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "browninghp is not registered";
    gun_test::GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    g.down(1, "cockhandle");
    g.move(1, 250, 0);
    g.tap("selector");
    EXPECT_EQ(g.status("selectedNo").integer(), 2);
    g.up(1);
    g.wait(400);
    EXPECT_EQ(g.status("bolt").text(), "held");
    EXPECT_TRUE(g.status("isBoltstopEnabled").isTrue());
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    g.tap("selector");
    g.wait(400);
    EXPECT_EQ(g.status("selectedNo").integer(), 1);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.status("hammer").text(), "cocked");
}

// With the magazine out the trigger lets no cocked hammer fall, a round in the chamber or not;
// with it back in the same pull fires.
TEST(Browninghp, NoShotWithoutAMagazine) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "browninghp is not registered";
    gun_test::GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    g.drag("cockhandle", 250);
    g.wait(400);
    ASSERT_EQ(g.status("chamber").text(), "round");
    g.tap("magazinecatch");
    g.wait(500);
    ASSERT_FALSE(g.status("isMagazineInserted").isTrue());
    g.said();
    g.tap("trigger");
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_EQ(g.status("hammer").text(), "cocked");
    EXPECT_EQ(g.status("chamber").text(), "round");
    const std::vector<std::string> said = g.said();
    EXPECT_NE(std::find(said.begin(), said.end(), "notice no_magazine"), said.end());
    g.tap("magazinecatch");
    g.wait(500);
    g.tap("trigger");
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
}

}  // namespace layout_browninghp_test
