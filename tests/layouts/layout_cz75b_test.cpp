// The frame-lever hammer pistol's template worked through: where its rounds lie, the path its
// magazine drops along, the slide group built held open (and refitted while held), the shadows
// that follow a rebuilt slide, and the margins of an accessory slot on its frame.
#include <gtest/gtest.h>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_cz75b_test {

namespace {

struct Place {
    double x, y;
};

}  // namespace

TEST(Cz75b, RoundPlacesStepDownTheStaggeredColumn) {
    if (!layouts::findGun("cz75b")) GTEST_SKIP() << "cz75b is not registered";
    gun_test::BuiltGun g("cz75b");
    ASSERT_TRUE(g.loaded());
    // The first steps are 1.5 and 1.2 times the base step (8.4, 25), every later one the base.
    const Place want[] = {
        {174, -178}, {186.6, -140.5}, {196.68, -110.5}, {205.08, -85.5}, {213.48, -60.5}};
    const auto& places = g.host().magazineAmmoPlace;
    ASSERT_GE(places.size(), 16u);
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(places[i].x, g.cx() + want[i].x, 1e-9);
        EXPECT_NEAR(places[i].y, g.cy() + want[i].y, 1e-9);
        EXPECT_EQ(places[i].rotation, 0);
    }
}

TEST(Cz75b, MagazineDropsDownAndBackThroughItsSlowPoint) {
    if (!layouts::findGun("cz75b")) GTEST_SKIP() << "cz75b is not registered";
    gun_test::BuiltGun g("cz75b");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto* rec = host::findRecord(h.magazineGroup.get());
    const auto* path = rec ? rec->as<host::MagazinePath>() : nullptr;
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->start_x, g.cx() + 99);
    EXPECT_EQ(path->start_y, g.cy() - 210);
    EXPECT_FALSE(path->medium_x.has_value());
    struct Point {
        const char* name;
        double x, y, dx, dy;
    };
    for (const Point& p : {Point{"slow", path->slow_x, path->slow_y, 16, 50},
                           Point{"end", path->end_x, path->end_y, 160, 500}}) {
        SCOPED_TRACE(p.name);
        EXPECT_NEAR(p.x - path->start_x, p.dx, 1e-9);
        EXPECT_NEAR(p.y - path->start_y, p.dy, 1e-9);
    }
}

// Built held open only the slide group stands back, by the stop's distance; a slide fitted
// while held open is placed from the closed place again, so it is not shifted twice. The
// slide's shadows stand with it either way.
TEST(Cz75b, SlideGroupHeldOpenAndRefitted) {
    if (!layouts::findGun("cz75b")) GTEST_SKIP() << "cz75b is not registered";
    struct Case {
        bool held;
        const char* refit;  // the slide fitted after the build, or none
        double groupX;
    };
    const Case cases[] = {
        {false, nullptr, 348},   {true, nullptr, 523},     {true, "cocker02", 523},
        {true, "cocker03", 523}, {false, "cocker02", 348},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held ? "held" : "closed") + " " + (c.refit ? c.refit : "-"));
        app::GunSession s;
        ASSERT_TRUE(s.load("cz75b", {{"isBoltstopEnabled", host::Value(c.held)}}));
        auto& h = *s.host();
        if (c.refit) h.custom.fit("cocker", c.refit);
        const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
        EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + c.groupX);
        EXPECT_DOUBLE_EQ(h.cockerGroup->y, cy - 125);
        for (const char* name : {"bolt", "cockhandle"})
            EXPECT_DOUBLE_EQ(h.parts.get(name)->y, cy - 198) << name;
        // Each shadow falls a little below and behind its part wherever the slide stands.
        engine::DisplayObject* part = h.parts.get("cocker");
        engine::DisplayObject* shadow = h.parts.get("cocker_shadow");
        ASSERT_NE(shadow, nullptr);
        engine::Point p = gun_test::inLayer(*part, nullptr);
        engine::Point q = gun_test::inLayer(*shadow, nullptr);
        EXPECT_NEAR(q.x - p.x, 4, 1e-6);
        EXPECT_NEAR(q.y - p.y, 9, 1e-6);
    }
}

// A slot's margins run from its anchor point to the edges of what it holds; on the frame a
// fitted accessory's slot is measured so.
TEST(Cz75b, SlotMarginsFromTheAnchor) {
    const layouts::Margins m = layouts::marginsOf(100, 40, 0.25, 0.5);
    EXPECT_EQ(m.left, 25);
    EXPECT_EQ(m.right, 75);
    EXPECT_EQ(m.top, 20);
    EXPECT_EQ(m.bottom, 20);

    if (!layouts::findGun("cz75b")) GTEST_SKIP() << "cz75b is not registered";
    gun_test::BuiltGun g("cz75b");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fitAccessory(1, "accessory01");
    ASSERT_TRUE(h.parts.has("accessory1"));
    const engine::Group& slot = *h.mountGroup[1];
    const auto* rec = host::findRecord(&slot)->as<host::SlotRecord>();
    ASSERT_NE(rec, nullptr);
    const engine::Bounds b = slot.childrenBounds();
    const layouts::Margins want =
        layouts::marginsOf(b.width(), b.height(), slot.anchorX, slot.anchorY);
    EXPECT_DOUBLE_EQ(rec->margin_left, want.left);
    EXPECT_DOUBLE_EQ(rec->margin_right, want.right);
    EXPECT_DOUBLE_EQ(rec->margin_top, want.top);
    EXPECT_DOUBLE_EQ(rec->margin_bottom, want.bottom);
}

namespace {

engine::Point middleOf(const engine::DisplayObject& o) {
    engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// A drag from the middle of a part, in even steps with a frame between them, then let go.
void dragPart(app::GunSession& s, const std::string& name, double dx) {
    engine::Point p = middleOf(*s.host()->parts.get(name));
    auto& t = s.stage().touches();
    t.dispatch(engine::TouchPhase::Began, 1, p.x, p.y);
    for (int i = 1; i <= 12; ++i) {
        t.dispatch(engine::TouchPhase::Moved, 1, p.x + dx * i / 12, p.y);
        s.advance(1000.0 / 60);
    }
    t.dispatch(engine::TouchPhase::Ended, 1, p.x + dx, p.y);
    s.advance(400);
}

}  // namespace

// The slide cocks the hammer as it chambers a round and a short pull fires it (single action);
// the trigger resets where the cocked hammer holds it and fires again; the slide cocks it again,
// the thumb lowers it, and a full pull then fires double action.
TEST(Cz75b, SlideThumbAndDoubleActionPull) {
    if (!layouts::findGun("cz75b")) GTEST_SKIP() << "cz75b is not registered";
    app::GunSession s;
    ASSERT_TRUE(s.load("cz75b"));
    auto& h = *s.host();
    auto status = [&](const char* key) { return h.gunStatus.get(key).text(); };
    dragPart(s, "cockhandle", 400);
    ASSERT_EQ(status("chamber"), "round");
    const int rounds = h.gunStatus.get("nowMagazineInsertNum").integer();
    struct Step {
        const char* what;
        const char* part;
        double dx;
        const char* hammer;
        int fired;
    };
    const Step steps[] = {
        {"the slide left it cocked", nullptr, 0, "cocked", 0},
        {"a single-action pull", "trigger", 90, "cocked", 1},
        {"the reset trigger fires single action again", "trigger", 90, "cocked", 2},
        {"lowered by hand", "hammer", -120, "down", 2},
        {"a double-action pull", "trigger", 60, "cocked", 3},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        if (st.part) dragPart(s, st.part, st.dx);
        EXPECT_EQ(status("hammer"), st.hammer);
        EXPECT_EQ(h.gunStatus.get("firedRounds").integer(), st.fired);
    }
    EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), rounds - 3);
}

// A barrel fitted while the slide is held open stands where the slide holds it: tilted down on
// the tilting barrel, drawn back on the straight one, as it stood before the refit.
TEST(HammerPistolRefit, ABarrelFittedWhileHeldOpenStandsWithTheSlide) {
    for (const char* gun : {"cz75b", "automag1"}) {
        SCOPED_TRACE(gun);
        if (!layouts::findGun(gun)) continue;
        app::GunSession s;
        ASSERT_TRUE(s.load(gun, {{"isBoltstopEnabled", host::Value(true)}}));
        auto& h = *s.host();
        s.advance(100);
        const engine::Group& group = *h.barrelGroup;
        const double x = group.x, rotation = group.rotation;
        h.custom.fit("barrel", "barrel02");
        EXPECT_DOUBLE_EQ(group.x, x);
        EXPECT_DOUBLE_EQ(group.rotation, rotation);
        s.advance(100);
        EXPECT_DOUBLE_EQ(group.x, x);
        EXPECT_DOUBLE_EQ(group.rotation, rotation);
    }
}

}  // namespace layout_cz75b_test
