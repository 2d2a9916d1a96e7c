// The two single-action pistols with a grip piece worked through: deltaelite's grip safety that
// must be pressed in before the sliding trigger lets the hammer fall, its bushing and plug riding
// at the slide's nose, its flash drawn half as large again; detonicscm's fixed grip plate and
// grip moved by their items with their labels kept in one place, its plug and the slide's second
// image placed from the touch zone, and both sliding triggers' stops.
#include <gtest/gtest.h>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_deltaelite_test {

namespace {

using gun_test::BuiltGun;

bool registered(const char* gun) {
    return layouts::findGun(gun) != nullptr;
}

}  // namespace

// Each sliding trigger's group stands at the trigger's own place, never turned, with its stops
// 1, 2, 5 and 15 behind it; its shadow twin stands with it.
TEST(SingleActionGripPistols, SlidingTriggerStops) {
    struct Case {
        const char* gun;
        double x, y, start, lock, ready, fire, end;
    };
    const Case cases[] = {{"deltaelite", 145, -5, 145, 146, 147, 150, 160},
                          {"detonicscm", 93, -27, 93, 94, 95, 98, 108}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        EXPECT_DOUBLE_EQ(h.triggerGroup->x, g.cx() + c.x);
        EXPECT_DOUBLE_EQ(h.triggerGroup->y, g.cy() + c.y);
        EXPECT_EQ(h.triggerGroup->rotation, 0);
        EXPECT_EQ(h.triggerShadowGroup->rotation, 0);
        EXPECT_DOUBLE_EQ(h.triggerShadowGroup->x, h.triggerGroup->x);
        const host::PartRecord* rec = host::findRecord(h.triggerGroup.get());
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->type, std::optional<std::string>("slide"));
        const auto* tg = rec->as<host::TriggerGroup>();
        ASSERT_NE(tg, nullptr);
        struct Stop {
            const char* name;
            std::optional<double> at;
            double want;
        };
        for (const Stop& s :
             {Stop{"start_x", tg->start_x, c.start}, Stop{"lock_x", tg->lock_x, c.lock},
              Stop{"ready_x", tg->ready_x, c.ready}, Stop{"fire_x", tg->fire_x, c.fire},
              Stop{"end_x", tg->end_x, c.end}}) {
            SCOPED_TRACE(s.name);
            ASSERT_TRUE(s.at.has_value());
            EXPECT_DOUBLE_EQ(*s.at, g.cx() + s.want);
        }
    }
}

// detonicscm's grip and grip plate move by their items' offsets and take them off their labels:
// position plus label offset is the same whichever is fitted, and the layers stand with the part.
TEST(Detonicscm, GripAndPlateLabelsStayWhereTheyAre) {
    if (!registered("detonicscm")) GTEST_SKIP() << "detonicscm is not registered";
    struct Case {
        const char* category;
        std::optional<std::string> part;
        double x, y;                // the part, from the screen centre
        double labelX, labelY;      // its record's custom offsets
        double balanceX, balanceY;  // the sum of the two, whatever is fitted
    };
    const Case cases[] = {
        {"grip", std::nullopt, 222, 50, 10, 40, 232, 90},
        {"grip", "grip02", 234, 46, -2, 44, 232, 90},
        {"grip", "grip03", 222, 53, 10, 37, 232, 90},
        {"gripsafety", std::nullopt, 328, -61, 10, 60, 338, -1},
        {"gripsafety", "gripsafety02", 334, -65, 4, 64, 338, -1},
        {"gripsafety", "gripsafety03", 328, -58, 10, 57, 338, -1},
    };
    BuiltGun g("detonicscm");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.part.value_or("default"));
        h.custom.fit(c.category, c.part);
        engine::DisplayObject* o = g.part(c.category);
        ASSERT_NE(o, nullptr);
        EXPECT_DOUBLE_EQ(o->x, g.cx() + c.x);
        EXPECT_DOUBLE_EQ(o->y, g.cy() + c.y);
        const host::PartInfo& info = h.partsInfo.at(c.category);
        EXPECT_DOUBLE_EQ(info.custom_offset_x, c.labelX);
        EXPECT_DOUBLE_EQ(info.custom_offset_y, c.labelY);
        EXPECT_DOUBLE_EQ(o->x - g.cx() + info.custom_offset_x, c.balanceX);
        EXPECT_DOUBLE_EQ(o->y - g.cy() + info.custom_offset_y, c.balanceY);
        if (auto* layer = g.part(std::string(c.category) + "_layer1")) {
            EXPECT_DOUBLE_EQ(layer->x, o->x);
            EXPECT_DOUBLE_EQ(layer->y, o->y);
            EXPECT_FALSE(layer->isVisible);
        }
    }
}

// deltaelite's bushing and plug ride in the slide group at the slide's nose, their shadows in the
// slide's shadow twin; detonicscm's plug lies on the frame at its offsets from the touch zone, and
// the slide's second image stands on the frame ahead of the zone with its own shadow. Drawn back
// by hand, the slide takes the bushing and the plugs with it; the second image stays.
TEST(SingleActionGripPistols, SlideRidersStandAtTheirOffsetsAndGoWithTheSlide) {
    struct Rider {
        const char* name;
        const char* from;  // the part its place is taken from
        double dx, dy;
        const char* holder;
        const char* shadowHolder;
        bool moves;  // goes with the slide
    };
    struct Case {
        const char* gun;
        std::vector<Rider> riders;
    };
    const Case cases[] = {
        {"deltaelite",
         {{"bushing", "cocker", -311, -15, "cockerGroup", "cockShadowGroup", true},
          {"plug", "cocker", -274, 43, "cockerGroup", "cockShadowGroup", true}}},
        {"detonicscm",
         {{"plug2", "cockhandle", -291, 78, "gunMain", "gunShadow", true},
          {"cocker_sub", "cockhandle", -300, 38, "gunMain", "gunShadow", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        gun_test::GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        // Parts are measured in the main layer; a shadow by where it is drawn against its part.
        engine::Group* main = h.gunMain.get();
        auto shadowOffset = [&](const std::string& name) {
            engine::Point part = g.part(name)->localToContent({0, 0});
            engine::Point shadow = g.part(name + "_shadow")->localToContent({0, 0});
            return engine::Point{shadow.x - part.x, shadow.y - part.y};
        };
        std::map<std::string, engine::Point> before;
        for (const Rider& r : c.riders) {
            SCOPED_TRACE(r.name);
            engine::DisplayObject* o = g.part(r.name);
            engine::DisplayObject* from = g.part(r.from);
            engine::DisplayObject* shadow = g.part(std::string(r.name) + "_shadow");
            ASSERT_NE(o, nullptr);
            ASSERT_NE(from, nullptr);
            ASSERT_NE(shadow, nullptr);
            EXPECT_DOUBLE_EQ(o->x, from->x + r.dx);
            EXPECT_DOUBLE_EQ(o->y, from->y + r.dy);
            EXPECT_EQ(o->parent(), h.group(r.holder));
            EXPECT_EQ(shadow->parent(), h.group(r.shadowHolder));
            before[r.name] = gun_test::inLayer(*o, main);
            EXPECT_NEAR(shadowOffset(r.name).x, shadowOffset("cocker").x, 1e-6);
            EXPECT_NEAR(shadowOffset(r.name).y, shadowOffset("cocker").y, 1e-6);
        }
        // The riders in the slide group keep no offsets of their own: the group carries them.
        if (std::string(c.gun) == "deltaelite") {
            EXPECT_FALSE(g.part("bushing") && host::findRecord(g.part("bushing"))->offset_x);
            EXPECT_FALSE(g.part("plug") && host::findRecord(g.part("plug"))->offset_x);
        }
        // Half way back, held there.
        g.down(0, "cockhandle");
        g.move(0, 90, 0);
        g.wait(40);  // the shadows are placed for where their parts stood a frame before
        const double back = h.gunStatus.get("boltX").number();
        ASSERT_GT(back, 80);
        for (const Rider& r : c.riders) {
            SCOPED_TRACE(r.name);
            engine::Point now = gun_test::inLayer(*g.part(r.name), main);
            EXPECT_NEAR(now.x - before[r.name].x, r.moves ? back : 0, 1e-6);
            EXPECT_NEAR(now.y, before[r.name].y, 1e-6);
            // Each shadow is drawn against its part as the slide's own is against the slide
            // (the pull turns the gun a little, shadows and all).
            engine::Point shadow = shadowOffset(r.name);
            engine::Point slide = shadowOffset("cocker");
            EXPECT_NEAR(shadow.x, slide.x, 1e-6);
            EXPECT_NEAR(shadow.y, slide.y, 1e-6);
        }
        g.up(0);
        g.wait(400);
        for (const Rider& r : c.riders) {
            SCOPED_TRACE(std::string(r.name) + " home");
            engine::Point now = gun_test::inLayer(*g.part(r.name), main);
            EXPECT_NEAR(now.x, before[r.name].x, 1e-6);
        }
    }
}

// deltaelite's muzzle fire is drawn half as large again as every other emitter, as built and
// at every shot; detonicscm's at the scale of the others.
TEST(SingleActionGripPistols, MainFireEmitterScale) {
    struct Case {
        const char* gun;
        double scale;
    };
    for (const Case& c : {Case{"deltaelite", 1.5}, Case{"detonicscm", 1}}) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        engine::Emitter* fire = h.engine.particles.emitter("FireBarrett");
        engine::Emitter* smoke = h.engine.particles.emitter("SmokeBarrett");
        ASSERT_NE(fire, nullptr);
        ASSERT_NE(smoke, nullptr);
        EXPECT_DOUBLE_EQ(fire->xScale, c.scale);
        EXPECT_DOUBLE_EQ(fire->yScale, c.scale);
        for (int shot = 0; shot < 2; ++shot) {
            SCOPED_TRACE(shot);
            h.actions.mechanism.showFlash();
            EXPECT_NEAR(fire->xScale, smoke->xScale * c.scale, 1e-9);
            EXPECT_NEAR(fire->yScale, smoke->yScale * c.scale, 1e-9);
        }
    }
}

// deltaelite's grip safety rests out and is pressed in by the hand that pulls the trigger, and
// the sliding trigger runs back through its fire stop to its end; let go, it springs back out. A
// touch on it squeezes it for a moment. detonicscm's grip plate takes no touch and never holds the
// trigger.
TEST(SingleActionGripPistols, GripSafetyPressedByTheHandOnTheTrigger) {
    if (!registered("deltaelite")) GTEST_SKIP() << "deltaelite is not registered";
    gun_test::GunInHand g("deltaelite");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* grip = g.part("gripsafety");
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->rotation, 0);
    EXPECT_FALSE(g.status("isGripSafetyPressed").isTrue());
    g.drag("cockhandle", 230);
    g.wait(400);
    ASSERT_EQ(g.status("hammer").text(), "cocked");
    ASSERT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_EQ(grip->rotation, 0);

    // The finger on the trigger presses the grip safety in; the trigger runs back to its end
    // stop, and the shot breaks on the way past the fire stop.
    const double startX = g.h().triggerGroup->x;
    g.down(0, "trigger");
    g.wait(100);
    EXPECT_EQ(grip->rotation, 4);
    EXPECT_TRUE(g.status("isGripSafetyPressed").isTrue());
    EXPECT_NEAR(g.h().triggerGroup->x - startX, 15, 1e-6);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
    g.up(0);
    g.wait(300);
    EXPECT_EQ(grip->rotation, 0);
    EXPECT_FALSE(g.status("isGripSafetyPressed").isTrue());
    EXPECT_NEAR(g.h().triggerGroup->x, startX, 1e-6);

    // A touch on the grip safety squeezes it for a moment.
    g.tap("gripsafety");
    EXPECT_EQ(grip->rotation, 4);
    g.wait(600);
    EXPECT_EQ(grip->rotation, 0);

    if (!registered("detonicscm")) GTEST_SKIP() << "detonicscm is not registered";
    gun_test::GunInHand d("detonicscm");
    ASSERT_TRUE(d.loaded());
    engine::DisplayObject* plate = d.part("gripsafety");
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->onTouch);
    d.drag("cockhandle", 200);
    d.wait(400);
    d.tap("trigger");
    d.wait(300);
    EXPECT_EQ(d.status("firedRounds").integer(), 1);
    EXPECT_EQ(plate->rotation, 0);
}

}  // namespace layout_deltaelite_test
