// The controls the modular carbines work through the shared part actions: bolt stops pushed
// along y (one or two on a gun, the second beside a two-frame push stop), the push catch drawn
// smaller or by its frames and the catch turned down, the swinging charging handle riding the bolt,
// the burst of two, and the sliding port cover with the bolt cover riding it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "host/host.hpp"
#include "layouts/module.hpp"
#include "tests/gun_hand.hpp"

namespace host_modular_carbine_controls_test {

namespace {

using gun_test::GunInHand;

bool saidNotice(GunInHand& g, const std::string& id) {
    auto said = g.said();
    return std::find(said.begin(), said.end(), "notice " + id) != said.end();
}

const host::BoltStop& stopRecord(GunInHand& g, const std::string& name) {
    const host::BoltStop* rec = host::recordOf<host::BoltStop>(g.part(name));
    EXPECT_TRUE(rec) << name << " carries no bolt-stop record";
    static const host::BoltStop none;
    return rec ? *rec : none;
}

// The bolt's whole stroke, with room to spare.
double fullPull(GunInHand& g) {
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    return t ? t->end_x - t->start_x + 40 : 200;
}

// Rebuilds one category as the user's fitting does, with what is fitted now.
void rebuild(GunInHand& g, const std::string& category) {
    host::Request r = g.h().custom.requestFor(category, std::nullopt);
    g.session().module()->generateParts(r);
    g.wait(20);
}

// A stop pushed along y, on the gun that has it: whether its push goes up the screen.
struct YStop {
    const char* gun;
    const char* stop;
    bool pushedUp;
};

const std::vector<YStop> kYStops = {
    {"arx160", "boltstop", true}, {"acr", "boltstop", false},     {"hk433", "boltstop", false},
    {"cz806", "boltstop2", true}, {"cz806nt", "boltstop2", true},
};

}  // namespace

// ---- bolt stops pushed along y ----

// The last round leaves the bolt held with the stop at its engaged height; under the thumb the
// stop goes to its end and the bolt runs home; let go, the stop springs back to its rest.
TEST(ModularCarbineStops, HoldTheBoltOnTheLastRoundAndAPressLetsItGo) {
    for (const YStop& c : kYStops) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.stop);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        const host::BoltStop rec = stopRecord(g, c.stop);
        ASSERT_TRUE(rec.start_y && rec.enabled_y && rec.end_y);
        engine::DisplayObject* stop = g.part(c.stop);
        EXPECT_DOUBLE_EQ(stop->y, *rec.start_y);
        ASSERT_NO_FATAL_FAILURE(gun_test::fireTheLastRound(g, fullPull(g)));
        ASSERT_EQ(g.status("bolt").text(), "held");
        EXPECT_DOUBLE_EQ(stop->y, *rec.enabled_y) << "engaged while it holds the bolt";

        g.down(0, c.stop);
        g.wait(20);
        EXPECT_DOUBLE_EQ(stop->y, *rec.end_y);
        EXPECT_EQ(c.pushedUp, *rec.end_y < *rec.start_y) << "the way the thumb pushes it";
        EXPECT_NE(g.status("bolt").text(), "held");
        g.up(0);
        g.wait(500);
        EXPECT_DOUBLE_EQ(stop->y, *rec.start_y) << "sprung back home";
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_EQ(g.status("chamber").text(), "empty") << "the magazine was empty";
    }
}

// Pressed with the bolt home, the stop moves under the thumb and back, the bolt stays closed and
// the touch says why nothing happened.
TEST(ModularCarbineStops, APressWithTheBoltClosedMovesTheStopAndSaysWhy) {
    for (const YStop& c : kYStops) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.stop);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        const host::BoltStop rec = stopRecord(g, c.stop);
        ASSERT_TRUE(rec.start_y && rec.end_y);
        g.said();
        g.down(0, c.stop);
        g.wait(20);
        EXPECT_DOUBLE_EQ(g.part(c.stop)->y, *rec.end_y);
        EXPECT_TRUE(saidNotice(g, "release_bolt_closed"));
        g.up(0);
        g.wait(100);
        EXPECT_DOUBLE_EQ(g.part(c.stop)->y, *rec.start_y);
        EXPECT_EQ(g.status("bolt").text(), "closed");
    }
}

// cz806 has two stops on one action: each lets the held bolt go by itself, the one touched
// moving under the thumb, the other following the bolt (the sprite stop's frame, the second
// stop's height).
TEST(ModularCarbineStops, EitherOfTwoStopsReleasesTheBoltAlone) {
    for (const char* pressed : {"boltstop", "boltstop2"}) {
        SCOPED_TRACE(pressed);
        GunInHand g("cz806");
        ASSERT_TRUE(g.loaded());
        const host::BoltStop second = stopRecord(g, "boltstop2");
        ASSERT_TRUE(second.start_y && second.enabled_y && second.end_y);
        ASSERT_NO_FATAL_FAILURE(gun_test::fireTheLastRound(g, fullPull(g)));
        ASSERT_EQ(g.status("bolt").text(), "held");
        EXPECT_EQ(g.frame("boltstop"), 2) << "the sprite stop shows it holds the bolt";
        EXPECT_DOUBLE_EQ(g.part("boltstop2")->y, *second.enabled_y);

        g.down(0, pressed);
        g.wait(20);
        EXPECT_NE(g.status("bolt").text(), "held");
        const bool secondPressed = std::string(pressed) == "boltstop2";
        EXPECT_DOUBLE_EQ(g.part("boltstop2")->y, secondPressed ? *second.end_y : *second.start_y);
        EXPECT_EQ(g.frame("boltstop"), 1);
        g.up(0);
        g.wait(500);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_DOUBLE_EQ(g.part("boltstop2")->y, *second.start_y);
        EXPECT_EQ(g.frame("boltstop"), 1);
    }
}

// ---- magazine catches ----

// The push catches show the press while held in and let the magazine go: acr's drawn at its end
// scales, cz806's by its second frame; each back as it was once let go.
TEST(ModularCarbineCatches, APushCatchShowsItsPressAndDropsTheMagazine) {
    for (const char* gun : {"acr", "cz806", "cz806nt"}) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
        engine::DisplayObject* c = g.part("magazinecatch");
        const auto* rec = host::recordOf<host::MagazineCatch>(c);
        ASSERT_TRUE(rec);
        const double xScale = c->xScale, yScale = c->yScale;
        const bool frames = rec->is_sprite.value_or(false);
        EXPECT_EQ(frames, dynamic_cast<engine::Sprite*>(c) != nullptr);
        if (frames) {
            EXPECT_EQ(g.frame("magazinecatch"), 1);
        }

        g.down(0, "magazinecatch");
        g.wait(20);
        if (frames) {
            EXPECT_EQ(g.frame("magazinecatch"), 2);
        } else {
            ASSERT_TRUE(rec->end_scale_x && rec->end_scale_y);
            EXPECT_DOUBLE_EQ(c->xScale, *rec->end_scale_x);
            EXPECT_DOUBLE_EQ(c->yScale, *rec->end_scale_y);
        }
        g.up(0);
        g.wait(600);
        EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
        EXPECT_DOUBLE_EQ(c->xScale, xScale);
        EXPECT_DOUBLE_EQ(c->yScale, yScale);
        if (frames) {
            EXPECT_EQ(g.frame("magazinecatch"), 1);
        }
    }
}

// cz805's catch turns down: dragged short of its release angle it keeps the magazine; on past
// it the magazine drops, the catch stopping at its end angle; let go, it comes home.
TEST(ModularCarbineCatches, TheCatchTurnedDownDropsTheMagazineAtItsReleaseAngle) {
    GunInHand g("cz805");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* c = g.part("magazinecatch");
    const auto* rec = host::recordOf<host::MagazineCatch>(c);
    ASSERT_TRUE(rec);
    ASSERT_LT(rec->start_degree, rec->release_degree);
    ASSERT_LT(rec->release_degree, rec->end_degree);
    g.down(0, "magazinecatch");
    g.move(0, 0, 10);  // half the catch's drag: short of its release
    EXPECT_GT(c->rotation, rec->start_degree);
    EXPECT_LT(c->rotation, rec->release_degree);
    EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
    g.move(0, 0, 30);
    EXPECT_DOUBLE_EQ(c->rotation, rec->end_degree);
    g.up(0);
    g.wait(600);
    EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
    EXPECT_DOUBLE_EQ(c->rotation, rec->start_degree);
}

// ---- swinging charging handles ----

// hk433's and br18's handles ride the bolt at their offsets and show their swung-out frame
// while drawn all the way back; let go, the bolt runs home and the handle swings back to 1.
TEST(ModularCarbineHandles, TheSwingHandleRidesTheBoltAndShowsItsSwing) {
    for (const char* gun : {"hk433", "br18"}) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        auto* handle = dynamic_cast<engine::Sprite*>(g.part("cockhandle"));
        ASSERT_TRUE(handle);
        const host::PartRecord* rec = host::findRecord(handle);
        const auto* swing = rec->as<host::ChargingHandle>();
        ASSERT_TRUE(swing && swing->swing_sprite_no && rec->offset_x);
        g.wait(20);
        EXPECT_EQ(handle->frame(), 1);
        EXPECT_EQ(g.status("cockhandleFrame").integer(), 1);

        g.down(0, "cockhandle");
        g.move(0, fullPull(g), 0);
        g.wait(20);
        EXPECT_EQ(handle->frame(), *swing->swing_sprite_no);
        EXPECT_EQ(g.status("cockhandleFrame").integer(), *swing->swing_sprite_no);
        EXPECT_GT(g.status("boltX").number(), 0);
        EXPECT_DOUBLE_EQ(handle->x, g.part("bolt")->x + *rec->offset_x) << "it rides the bolt";
        g.up(0);
        g.wait(800);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_EQ(handle->frame(), 1);
        EXPECT_EQ(g.status("cockhandleFrame").integer(), 1);
        EXPECT_DOUBLE_EQ(handle->x, g.part("bolt")->x + *rec->offset_x);
    }
}

// ---- cz805's burst ----

namespace {

// cz805 loaded with `rounds`, a round racked into the chamber, the selector on the burst.
void onBurst(GunInHand& g, int rounds) {
    g.h().actions.mechanism.setMagazineRounds(rounds);
    gun_test::rackRound(g);
    for (int i = 0; i < 4 && g.status("selectedFireNum").integer() != 2; ++i) {
        g.tap("selector");
        g.wait(300);
    }
    ASSERT_EQ(g.status("selectedFireNum").integer(), 2) << "the selector has a burst of two";
}

int fired(GunInHand& g) {
    return g.status("firedRounds").integer();
}

}  // namespace

// A held pull fires two and stops; let forward and pulled again, two more.
TEST(ModularCarbineBurst, AHeldPullFiresTwoAndWaitsForTheTriggerToReturn) {
    GunInHand g("cz805");
    ASSERT_TRUE(g.loaded());
    ASSERT_NO_FATAL_FAILURE(onBurst(g, 10));
    g.down(0, "trigger");
    g.wait(1500);
    EXPECT_EQ(fired(g), 2);
    g.up(0);
    g.wait(300);
    EXPECT_EQ(fired(g), 2);
    g.down(0, "trigger");
    g.wait(1500);
    g.up(0);
    g.wait(300);
    EXPECT_EQ(fired(g), 4);
    EXPECT_EQ(g.status("chamber").text(), "round");
}

// Let go after the burst's first round, the burst fires its second all the same; the next pull
// is a whole burst.
TEST(ModularCarbineBurst, LetGoAfterOneRoundTheBurstGoesOnToItsCount) {
    GunInHand g("cz805");
    ASSERT_TRUE(g.loaded());
    ASSERT_NO_FATAL_FAILURE(onBurst(g, 10));
    g.down(0, "trigger");
    for (int frame = 0; frame < 120 && fired(g) < 1; ++frame) g.wait(1000.0 / 60);
    ASSERT_EQ(fired(g), 1);
    g.up(0);
    g.wait(1000);
    EXPECT_EQ(fired(g), 2);
    EXPECT_EQ(g.status("chamber").text(), "round") << "the bolt cycled a round in";
    g.down(0, "trigger");
    g.wait(1500);
    g.up(0);
    g.wait(300);
    EXPECT_EQ(fired(g), 4);
}

// ---- br18's sliding port cover ----

namespace {

struct PortView {
    engine::DisplayObject* cover;
    engine::DisplayObject* second;
    const host::SlidingPortCover* travel;
    double secondDx, secondDy;
};

PortView portOf(GunInHand& g) {
    PortView v{g.part("port"), g.part("port2"), nullptr, 0, 0};
    if (!v.cover || !v.second) return v;
    v.travel = host::recordOf<host::SlidingPortCover>(v.cover);
    const host::PartRecord* rec = host::findRecord(v.second);
    v.secondDx = rec && rec->offset_x ? *rec->offset_x : 0;
    v.secondDy = rec && rec->offset_y ? *rec->offset_y : 0;
    return v;
}

void expectSecondCoverAtItsOffset(const PortView& v) {
    EXPECT_DOUBLE_EQ(v.second->x, v.cover->x + v.secondDx);
    EXPECT_DOUBLE_EQ(v.second->y, v.cover->y + v.secondDy);
}

}  // namespace

// Dragged, the cover slides under the finger and never past its ends; let go it goes to the
// nearer end; a tap sends it to the other. The bolt cover and the shadow keep their offsets.
TEST(ModularCarbinePort, TheCoverSlidesBetweenItsEndsWithTheBoltCoverAlong) {
    GunInHand g("br18");
    ASSERT_TRUE(g.loaded());
    PortView v = portOf(g);
    ASSERT_TRUE(v.cover && v.second && v.travel);
    const double start = v.travel->start_x, end = v.travel->end_x, span = end - start;
    ASSERT_GT(std::abs(span), 10);
    EXPECT_DOUBLE_EQ(v.cover->x, start);
    expectSecondCoverAtItsOffset(v);
    engine::DisplayObject* shadow = g.part("port_shadow");
    const double shadowDx = shadow ? shadow->x - v.cover->x : 0;

    struct Step {
        const char* what;
        double drag;  // share of the span, or 0 for a tap
        double heldAt, letGoAt;
        bool open;
    };
    for (const Step& s :
         {Step{"a third of the way, let go", 1.0 / 3, start + span / 3, start, false},
          Step{"two thirds, let go", 2.0 / 3, start + span * 2 / 3, end, true},
          Step{"past the end", 2.0, end, end, true},
          Step{"back past the start", -3.0, start, start, false},
          Step{"a tap opens", 0, start, end, true}, Step{"a tap shuts", 0, end, start, false}}) {
        SCOPED_TRACE(s.what);
        g.down(0, "port");
        if (s.drag != 0) {
            g.move(0, span * s.drag, 0);
            EXPECT_NEAR(v.cover->x, s.heldAt, 1e-6);
            expectSecondCoverAtItsOffset(v);
        }
        g.up(0);
        EXPECT_DOUBLE_EQ(v.cover->x, s.letGoAt);
        EXPECT_EQ(g.status("isPortOpen").isTrue(), s.open);
        expectSecondCoverAtItsOffset(v);
        if (shadow) {
            EXPECT_DOUBLE_EQ(shadow->x - v.cover->x, shadowDx);
        }
    }
}

// A cover built anew stands at its start, shut, with the bolt cover at its offsets from it.
TEST(ModularCarbinePort, ACoverBuiltAnewStandsShutWithTheBoltCoverAtItsOffsets) {
    GunInHand g("br18");
    ASSERT_TRUE(g.loaded());
    g.tap("port");
    ASSERT_TRUE(g.status("isPortOpen").isTrue());
    rebuild(g, "port");
    PortView v = portOf(g);
    ASSERT_TRUE(v.cover && v.travel);
    EXPECT_DOUBLE_EQ(v.cover->x, v.travel->start_x);
    EXPECT_FALSE(g.status("isPortOpen").isTrue());
    expectSecondCoverAtItsOffset(v);

    g.tap("port");
    rebuild(g, "port2");
    v = portOf(g);
    EXPECT_DOUBLE_EQ(v.cover->x, v.travel->end_x) << "the cover stays open";
    expectSecondCoverAtItsOffset(v);
}

}  // namespace host_modular_carbine_controls_test
