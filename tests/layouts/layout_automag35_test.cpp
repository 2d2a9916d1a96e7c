// automag3 and automag5 worked through: the barrel bushing and the plug lying on the frame and
// carried by the slide at their offsets, the parts riding in the slide group drawn where they
// are laid out, the safety lever whose safe position locks only the firing pin, the slide stop
// moved by its item, and the round column measured from the magazine's corner.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_automag35_test {

namespace {

struct Offset {
    double dx, dy;
};

struct Carried {
    const char* gun;
    Offset bushing, plug;
};

const Carried kCarried[] = {
    {"automag3", {-457, 7}, {-277, 54}},
    {"automag5", {-491, -7}, {-274, 46}},
};

bool heard(const std::vector<std::string>& played, const std::string& sound) {
    return std::any_of(played.begin(), played.end(),
                       [&](const std::string& p) { return p.find(sound) != std::string::npos; });
}

// Where the part is drawn, in the coordinates of the layer the gun is laid out in.
engine::Point drawn(host::Host& h, const char* name) {
    return gun_test::inLayer(*h.parts.get(name), h.gunMain.get());
}

// The bushing and the plug stand at their offsets from the slide image as it is drawn.
void expectCarried(host::Host& h, const Carried& c, const char* when) {
    SCOPED_TRACE(when);
    const engine::Point slide = drawn(h, "cocker");
    for (const auto& [name, off] : {std::pair{"bushing", c.bushing}, std::pair{"plug", c.plug}}) {
        SCOPED_TRACE(name);
        ASSERT_NE(h.parts.get(name), nullptr);
        const engine::Point at = drawn(h, name);
        EXPECT_NEAR(at.x - slide.x, off.dx, 1e-6);
        EXPECT_NEAR(at.y - slide.y, off.dy, 1e-6);
    }
}

}  // namespace

// Built closed, the bushing and the plug lie in the frame's layer without shadows, at their
// offsets from the slide image, which they keep on their records for the slide to carry them.
TEST(Automag35, BushingAndPlugStandAtTheirOffsetsFromTheSlide) {
    for (const Carried& c : kCarried) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        gun_test::BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const engine::DisplayObject* slide = h.parts.get("cocker");
        ASSERT_NE(slide, nullptr);
        for (const auto& [name, off] :
             {std::pair{"bushing", c.bushing}, std::pair{"plug", c.plug}}) {
            SCOPED_TRACE(name);
            const engine::DisplayObject* part = h.parts.get(name);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->parent(), h.gunMain.get());
            EXPECT_EQ(h.parts.get(std::string(name) + "_shadow"), nullptr);
            EXPECT_DOUBLE_EQ(part->x, slide->x + off.dx);
            EXPECT_DOUBLE_EQ(part->y, slide->y + off.dy);
            EXPECT_DOUBLE_EQ(part->anchorX, 1);
            const host::PartRecord* rec = g.record(name);
            ASSERT_NE(rec, nullptr);
            EXPECT_EQ(rec->offset_x, off.dx);
            EXPECT_EQ(rec->offset_y, off.dy);
        }
        const host::BoltTravel* t = g.mech<host::BoltTravel>("bolt");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->is_bushing_sync, true);
        EXPECT_EQ(t->is_plug_sync, true);
        expectCarried(h, c, "at rest");
    }
}

// The slide carries the bushing and the plug wherever it stands: drawn back by hand, let go,
// built held open and closed from there.
TEST(Automag35, SlideCarriesTheBushingAndPlug) {
    for (const Carried& c : kCarried) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        {
            gun_test::GunInHand g(c.gun);
            ASSERT_TRUE(g.loaded());
            const double rest = drawn(g.h(), "cocker").x;
            g.down(0, "cockhandle");
            g.move(0, 120, 0);
            EXPECT_GT(drawn(g.h(), "cocker").x, rest + 60);
            expectCarried(g.h(), c, "drawn back by hand");
            g.move(0, 200, 0);
            expectCarried(g.h(), c, "at the end of the travel");
            g.up(0);
            g.wait(500);
            EXPECT_NEAR(drawn(g.h(), "cocker").x, rest, 1e-6);
            expectCarried(g.h(), c, "run home");
        }
        app::GunSession s;
        ASSERT_TRUE(s.load(c.gun, {{"isBoltstopEnabled", host::Value(true)}}));
        s.advance(1000.0 / 60);
        expectCarried(*s.host(), c, "built held open");
        s.host()->custom.fit("bushing", "bushing02");
        s.host()->custom.fit("plug", "plug02");
        s.advance(1000.0 / 60);
        expectCarried(*s.host(), c, "fitted anew while held open");
        for (const char* name : {"bushing", "plug"})
            EXPECT_EQ(s.host()->parts.get(name)->parent(), s.host()->gunMain.get()) << name;
    }
}

// What rides in the slide group (the slide, its sights and the safety lever, which reaches past
// the slide's rear) is drawn where it is laid out, closed, and by the stop distance further
// back when built held open.
TEST(Automag35, SlideRidersAreDrawnWhereTheyAreLaidOut) {
    struct Row {
        const char* gun;
        double stop;
    };
    for (const Row& row : {Row{"automag3", 211}, Row{"automag5", 223}}) {
        if (!layouts::findGun(row.gun)) continue;
        SCOPED_TRACE(row.gun);
        for (bool held : {false, true}) {
            SCOPED_TRACE(held ? "held open" : "closed");
            app::GunSession s;
            ASSERT_TRUE(s.load(row.gun, {{"isBoltstopEnabled", host::Value(held)}}));
            auto& h = *s.host();
            for (const char* name : {"cocker", "frontsight", "rearsight", "selector"}) {
                SCOPED_TRACE(name);
                const engine::DisplayObject* part = h.parts.get(name);
                ASSERT_NE(part, nullptr);
                EXPECT_EQ(part->parent(), h.cockerGroup.get());
                const engine::Point at = drawn(h, name);
                EXPECT_NEAR(at.x, part->x + (held ? row.stop : 0), 1e-6);
                EXPECT_NEAR(at.y, part->y, 1e-6);
            }
        }
    }
}

// On safe the lever locks only the firing pin: the trigger still pulls through its stops and
// the cocked hammer falls, but nothing fires; the round stays in the chamber and the magazine
// keeps its rounds. The thumb cocks the hammer again on safe, and off safe the same pull fires.
TEST(Automag35, SafeLocksOnlyTheFiringPin) {
    for (const char* gun : {"automag3", "automag5"}) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        gun_test::GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        g.drag("cockhandle", 300);
        g.wait(400);
        ASSERT_EQ(g.status("chamber").text(), "round");
        ASSERT_EQ(g.status("hammer").text(), "cocked");
        const int rounds = g.status("nowMagazineInsertNum").integer();

        g.tap("selector");
        g.wait(200);
        ASSERT_EQ(g.status("selectedNo").integer(), 2);
        ASSERT_TRUE(g.status("isSafety").isTrue());
        g.played();
        g.down(0, "trigger");
        g.move(0, 0, 0, 20);
        const auto* tg = g.h().triggerGroup.get();
        EXPECT_LE(tg->rotation, -12 + 1e-9) << "the trigger pulls through to its firing stop";
        g.up(0);
        g.wait(400);
        EXPECT_EQ(g.status("hammer").text(), "down");
        EXPECT_EQ(g.status("firedRounds").integer(), 0);
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds);
        EXPECT_TRUE(heard(g.played(), "hammer_attack"));

        g.drag("hammer", 80);
        g.wait(200);
        EXPECT_EQ(g.status("hammer").text(), "cocked");
        g.tap("selector");
        g.wait(200);
        ASSERT_EQ(g.status("selectedNo").integer(), 1);
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds - 1);
    }
}

// The lever's safe holds no slide open: with the slide drawn back to its stop the lever, riding
// on the slide, refuses safe and says why, and the slide let go runs home and feeds a round.
TEST(Automag35, SafeHoldsNoSlideOpen) {
    for (const char* gun : {"automag3", "automag5"}) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        gun_test::GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        const host::PartRecord* rec = host::findRecord(g.part("selector"));
        ASSERT_NE(rec, nullptr);
        const host::Selector* lever = rec->as<host::Selector>();
        ASSERT_NE(lever, nullptr);
        EXPECT_FALSE(lever->isSafetyHoldOpen.has_value());
        g.said();
        g.down(0, "cockhandle");
        g.move(0, 300, 0);
        g.down(1, "selector");
        g.up(1);
        EXPECT_EQ(g.status("selectedNo").integer(), 1);
        EXPECT_FALSE(g.status("isSafety").isTrue());
        const auto said = g.said();
        EXPECT_NE(std::find(said.begin(), said.end(), "notice safety_bolt_open"), said.end());
        g.up(0);
        g.wait(500);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_FALSE(g.status("isBoltstopEnabled").isTrue());
        EXPECT_EQ(g.status("chamber").text(), "round");
    }
}

// The slide stop is moved by its fitted item's offsets and keeps its pivot and travel.
TEST(Automag35, SlideStopMovedByItsItem) {
    if (!layouts::findGun("automag3")) GTEST_SKIP() << "automag3 is not registered";
    gun_test::GunInHand g("automag3");
    ASSERT_TRUE(g.loaded());
    const double cx = g.h().Screen.CENTER_X, cy = g.h().Screen.CENTER_Y;
    g.h().custom.fit("boltstop", "boltstop02");
    const engine::DisplayObject* stop = g.part("boltstop");
    ASSERT_NE(stop, nullptr);
    EXPECT_DOUBLE_EQ(stop->x, cx + 76);
    EXPECT_DOUBLE_EQ(stop->y, cy - 114);
    EXPECT_DOUBLE_EQ(stop->anchorX, 0.089);
    EXPECT_DOUBLE_EQ(stop->anchorY, 0.34);
}

// The top round lies at its offset from the magazine's corner and each next one a step further
// down the single column.
TEST(Automag35, RoundColumnStartsFromTheMagazine) {
    struct Row {
        const char* gun;
        double startX, startY, stepX, stepY;
    };
    for (const Row& row :
         {Row{"automag3", 260, -137, 11.9, 33}, Row{"automag5", 250, -125, 19, 53}}) {
        if (!layouts::findGun(row.gun)) continue;
        SCOPED_TRACE(row.gun);
        gun_test::BuiltGun g(row.gun);
        ASSERT_TRUE(g.loaded());
        const auto& places = g.host().magazineAmmoPlace;
        ASSERT_GE(places.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(places[i].x, g.cx() + row.startX + i * row.stepX, 1e-9);
            EXPECT_NEAR(places[i].y, g.cy() + row.startY + i * row.stepY, 1e-9);
        }
    }
}

}  // namespace layout_automag35_test
