// fn509 worked through: the slide stop hangs from a pivot behind it, so levers of any width
// keep that pivot and reach forward from it, and it turns up to +5 degrees while it holds the
// slide; the back strap and grip stand where the frame puts them whichever is fitted; the
// magazine and its group hang by their top-left corner.
#include <gtest/gtest.h>

#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_fn509_test {

namespace {

constexpr const char* kGun = "fn509";

// The pivot of the slide stop, from the screen centre.
constexpr double kPivotX = 282, kPivotY = -189;

}  // namespace

// A lever w wide and h high, unturned, spans x from the pivot - 2w to the pivot - w and hangs
// down from the pivot's height, whichever lever is fitted.
TEST(Fn509, SlideStopPivotStaysBehindTheLeverForEveryWidth) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "fn509 is not registered";
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    struct Lever {
        const char* id;
        double width, height;
    };
    const Lever levers[] = {{"boltstop91", 40, 16}, {"boltstop92", 120, 24}};
    for (const Lever& l : levers) {
        SCOPED_TRACE(l.id);
        host::ItemRecord item;
        item.parts_id = l.id;
        item.category = "boltstop";
        item.name_jp = item.name_en = l.id;
        item.width = l.width;
        item.height = l.height;
        g.addItem(item);
        g.host().custom.fit("boltstop", std::string(l.id));
        const engine::DisplayObject* stop = g.part("boltstop");
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(host::findRecord(stop)->parts_id, std::optional<std::string>(l.id));
        EXPECT_DOUBLE_EQ(stop->anchorX, 2);
        EXPECT_DOUBLE_EQ(stop->anchorY, 0);
        gun_test::expectAt(stop, g, {kPivotX, kPivotY});
        EXPECT_DOUBLE_EQ(stop->rotation, 0);
        const engine::Bounds b = stop->boundsIn(g.host().gunMain.get());
        EXPECT_NEAR(b.xMin, g.cx() + kPivotX - 2 * l.width, 1e-9);
        EXPECT_NEAR(b.xMax, g.cx() + kPivotX - l.width, 1e-9);
        EXPECT_NEAR(b.yMin, g.cy() + kPivotY, 1e-9);
        EXPECT_NEAR(b.yMax, g.cy() + kPivotY + l.height, 1e-9);
    }
}

// Emptied to slide lock the stop stands turned to +5 under the held slide (its pivot behind it,
// it turns the other way from apx's); pressed, it lets the slide home and lies back at 0.
// Locked open by hand it turns up the same way.
TEST(Fn509, SlideStopTurnsUpToPlusFiveWhileItHoldsTheSlide) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "fn509 is not registered";
    gun_test::GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* stop = g.part("boltstop");
    const auto* rec = host::recordOf<host::BoltStop>(stop);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->start_degree, 0);
    EXPECT_EQ(rec->end_degree, 5);
    EXPECT_DOUBLE_EQ(stop->rotation, 0);

    ASSERT_NO_FATAL_FAILURE(gun_test::fireTheLastRound(g, 250));
    ASSERT_EQ(g.status("bolt").text(), "held");
    EXPECT_DOUBLE_EQ(stop->rotation, 5);
    g.tap("boltstop");
    g.wait(400);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_DOUBLE_EQ(stop->rotation, 0);

    // The slide drawn back past the stop by hand and the stop raised: it holds the slide open.
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_NE(t, nullptr);
    g.down(1, "cockhandle");
    g.move(1, t->end_x - t->start_x + 20, 0);
    g.tap("boltstop");
    g.up(1);
    g.wait(400);
    EXPECT_EQ(g.status("bolt").text(), "held");
    EXPECT_DOUBLE_EQ(stop->rotation, 5);
}

// A back strap or grip whose item carries offsets is drawn where the default part is.
TEST(Fn509, BackStrapAndGripStandWhereTheFramePutsThem) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "fn509 is not registered";
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    struct Case {
        const char* category;
        double x, y;
    };
    for (const Case& c : {Case{"backstrap", 337, 101}, Case{"grip", 258, 96}}) {
        SCOPED_TRACE(c.category);
        gun_test::expectAt(g.part(c.category), g, {c.x, c.y});
        int moved = 0;
        for (const auto* item : g.alternatives(c.category)) {
            if (!item->offsetX && !item->offsetY) continue;
            SCOPED_TRACE(item->parts_id);
            ++moved;
            g.host().custom.fit(c.category, item->parts_id);
            EXPECT_EQ(host::findRecord(g.part(c.category))->parts_id,
                      std::optional<std::string>(item->parts_id));
            gun_test::expectAt(g.part(c.category), g, {c.x, c.y});
        }
        EXPECT_GT(moved, 0) << "no alternative with offsets to try";
    }
}

// The magazine and its group hang by their top-left corner, so the column starts 74 right of the
// magazine's place and the group stands on the same point.
TEST(Fn509, MagazineHangsByItsTopLeftCorner) {
    if (!layouts::findGun(kGun)) GTEST_SKIP() << "fn509 is not registered";
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* mag = g.part("magazine");
    ASSERT_NE(mag, nullptr);
    EXPECT_DOUBLE_EQ(mag->anchorX, 0);
    EXPECT_DOUBLE_EQ(mag->anchorY, 0);
    const engine::Group& group = *g.host().magazineGroup;
    EXPECT_DOUBLE_EQ(group.anchorX, 0);
    EXPECT_DOUBLE_EQ(group.anchorY, 0);
    EXPECT_DOUBLE_EQ(group.x, g.cx() + 56);
    EXPECT_DOUBLE_EQ(group.y, g.cy() - 206);
    const auto* c = g.mech<host::MagazineColumn>("magazine");
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->ammo_start_x, g.cx() + 130);
    EXPECT_DOUBLE_EQ(c->ammo_start_y, g.cy() - 180);
    EXPECT_DOUBLE_EQ(c->ammo_ready_x, g.cx() + 126);
    EXPECT_DOUBLE_EQ(c->ammo_ready_y, g.cy() - 191);
    // Drawn in the gun, the magazine's top-left corner stands on that point.
    const engine::Bounds b = mag->boundsIn(g.host().gunMain.get());
    EXPECT_NEAR(b.xMin, g.cx() + 56, 1e-9);
    EXPECT_NEAR(b.yMin, g.cy() - 206, 1e-9);
}

}  // namespace layout_fn509_test
