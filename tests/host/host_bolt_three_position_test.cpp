// The bolt actions' three-position safety (fire, safe with the bolt free, safe with the bolt
// locked), the lever's drag senses, a lever rebuilt between its positions, and the bullpup's
// sliding fore-end and cheek pad with the cheek pad lever's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "host/actions/gun_mechanism.hpp"
#include "tests/bolt_gun.hpp"

namespace host_bolt_three_position_test {

namespace {

using bolt_test::BoltGun;
using engine::TouchPhase;

// Rebuilds one category as the user's fitting does, with `change` applied to the request.
void rebuild(BoltGun& g, const std::string& category,
             const std::function<void(host::Request&)>& change) {
    host::Request r = g.h().custom.requestFor(category, std::nullopt);
    change(r);
    g.session().module()->generateParts(r);
}

// The reasons the gun gives from now on, in order.
std::shared_ptr<std::vector<std::string>> notices(BoltGun& g) {
    auto said = std::make_shared<std::vector<std::string>>();
    g.h().gunStatus.subscribe("test.notice", [said](const std::string& key, const host::Value& v) {
        if (key == "notice") said->push_back(v.text());
    });
    return said;
}

}  // namespace

// Down the lever goes fire → safe with the bolt free → safe with the bolt locked, and back up.
// On 2 the trigger is blocked but the bolt is worked (the round comes out); on 3 the handle
// cannot be lifted and the gun says why.
TEST(ThreePositionSafety, StepsThroughFireBoltFreeAndBoltLocked) {
    BoltGun g("hm1500");
    ASSERT_TRUE(g.loaded());
    auto said = notices(g);
    g.cycleBolt();
    ASSERT_EQ(g.status("chamber").text(), "round");
    struct Step {
        double dy;  // the drag on the lever
        int no;
        double degree;
        bool safe, boltLocked;
    };
    const Step steps[] = {{60, 2, 8, true, false},
                          {60, 3, 16, true, true},
                          {60, 3, 16, true, true},
                          {-60, 2, 8, true, false},
                          {-60, 1, 0, false, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE("to " + std::to_string(s.no));
        g.drag("selector", 0, s.dy);
        EXPECT_EQ(g.status("selectedNo").integer(), s.no);
        EXPECT_NEAR(g.part("selector")->rotation, s.degree, 1e-9);
        EXPECT_EQ(g.status("isSafety").isTrue(), s.safe);
        g.wait(50);
        EXPECT_EQ(g.status("isBoltLocked").isTrue(), s.boltLocked);
        if (!s.safe) continue;
        const int fired = g.status("firedRounds").integer();
        g.pullTrigger();
        EXPECT_EQ(g.status("firedRounds").integer(), fired) << "no shot on safe";
        said->clear();
        g.drag("cocker", 400);
        if (s.boltLocked) {
            EXPECT_EQ(g.status("bolt").text(), "closed");
            EXPECT_EQ(g.status("boltHandle").text(), "down");
            EXPECT_EQ(*said, std::vector<std::string>{"safety_blocks_bolt"});
        } else {
            EXPECT_EQ(g.status("bolt").text(), "open");
            g.drag("cocker", -400);
            EXPECT_EQ(g.status("bolt").text(), "closed");
        }
    }
    // Back on fire the gun fires the round the bolt fed on safe.
    const int fired = g.status("firedRounds").integer();
    g.pullTrigger();
    EXPECT_EQ(g.status("firedRounds").integer(), fired + 1);
}

// Set to 3 with the bolt open, the lever goes on; the bolt is locked once the hand closes it.
TEST(ThreePositionSafety, LockingPositionLocksTheBoltOnceClosed) {
    BoltGun g("hm1500");
    ASSERT_TRUE(g.loaded());
    g.drag("cocker", 400);
    ASSERT_EQ(g.status("bolt").text(), "open");
    g.drag("selector", 0, 60);
    g.drag("selector", 0, 60);
    ASSERT_EQ(g.status("selectedNo").integer(), 3);
    g.wait(50);
    EXPECT_FALSE(g.status("isBoltLocked").isTrue());
    g.drag("cocker", -400);
    ASSERT_EQ(g.status("bolt").text(), "closed");
    g.wait(50);
    EXPECT_TRUE(g.status("isBoltLocked").isTrue());
    g.drag("cocker", 400);
    EXPECT_EQ(g.status("bolt").text(), "closed");
}

// A lever rebuilt at 30 degrees (a restored rotation between its positions) is on the position
// nearest the angle drawn, and the gun works by it: hm1500's 16 (safe, the bolt locked), dsr1's
// 45 (fire). A lever fitted anew with no rotation starts on the gun's own position again.
TEST(ThreePositionSafety, LeverRebuiltBetweenPositionsWorksByTheAngleDrawn) {
    struct Case {
        const char* gun;
        int no, start;
        bool safe, boltLocked;
    };
    const Case cases[] = {
        {"hm1500", 3, 1, true, true}, {"hm1500tc", 3, 1, true, true}, {"dsr1", 2, 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BoltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        rebuild(g, "selector", [](host::Request& r) { r.rotation = 30; });
        g.wait(50);
        EXPECT_EQ(g.part("selector")->rotation, 30);
        EXPECT_EQ(g.status("selectedNo").integer(), c.no);
        EXPECT_EQ(g.status("isSafety").isTrue(), c.safe);
        EXPECT_EQ(g.status("isBoltLocked").isTrue(), c.boltLocked);
        g.drag("cocker", 400);
        EXPECT_EQ(g.status("bolt").text(), c.boltLocked ? "closed" : "open");
        g.drag("cocker", -400);
        rebuild(g, "selector", [](host::Request& r) { r.rotation.reset(); });
        EXPECT_EQ(g.status("selectedNo").integer(), c.start);
    }
}

// The way a drag takes a lever from a position: along the axis the finger moved most (x on a
// sliding safety), down or rearwards to the next position unless the position turns that
// sense round; a move_both position's split flags turn each sense by itself.
TEST(LeverDragSenses, EachPositionSaysWhichWayADragGoes) {
    host::SelectorPosition plain;
    plain.is_x_reverse = plain.is_y_reverse = false;
    auto yReversed = plain;
    yReversed.is_y_reverse = true;
    auto xReversed = plain;
    xReversed.is_x_reverse = true;
    // dsr1's middle position: a drag down is turned round, the other senses are not.
    auto split = plain;
    split.move_both = true;
    split.is_x_reverse.reset();
    split.is_y_reverse.reset();
    split.is_x_plus_reverse = split.is_x_minus_reverse = split.is_y_minus_reverse = false;
    split.is_y_plus_reverse = true;
    auto upReversed = split;
    upReversed.is_y_plus_reverse = false;
    upReversed.is_y_minus_reverse = true;
    // hm1500's middle position: move_both with only the pair.
    auto pairOnly = plain;
    pairOnly.move_both = true;
    struct Case {
        const char* what;
        const host::SelectorPosition* at;
        double dx, dy;
        bool sliding;
        int step;
    };
    const Case cases[] = {
        {"plain, down", &plain, 0, 30, false, 1},
        {"plain, up", &plain, 0, -30, false, -1},
        {"plain, rearwards", &plain, 30, 5, false, 1},
        {"plain, forwards", &plain, -30, 5, false, -1},
        {"y reversed, down", &yReversed, 0, 30, false, -1},
        {"y reversed, up", &yReversed, 3, -30, false, 1},
        {"y reversed, rearwards", &yReversed, 30, 0, false, 1},
        {"x reversed, rearwards", &xReversed, 30, 0, false, -1},
        {"x reversed, down", &xReversed, 0, 30, false, 1},
        {"split, down", &split, 0, 30, false, -1},
        {"split, up", &split, 0, -30, false, -1},
        {"split, rearwards", &split, 30, 0, false, 1},
        {"split, forwards", &split, -30, 0, false, -1},
        {"up turned round, up", &upReversed, 0, -30, false, 1},
        {"up turned round, down", &upReversed, 0, 30, false, 1},
        {"pair only, down", &pairOnly, 0, 30, false, 1},
        {"pair only, up", &pairOnly, 0, -30, false, -1},
        {"sliding, rearwards and down", &plain, 3, 40, true, 1},
        {"sliding, forwards and down", &plain, -3, 40, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(host::GunMechanism::leverDragStep(*c.at, c.dx, c.dy, c.sliding), c.step);
    }
}

// dsr1's lever, built on 3 (fire): down to 2 (fire), on to 3 rearwards, down again to 2 and up
// onto safe; a drag down takes it off safe, a tap steps on to 3. Its safe blocks the trigger
// and leaves the bolt free.
TEST(LeverDragSenses, Dsr1LeverGoesTheWaysItsPositionsGive) {
    BoltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    ASSERT_EQ(g.status("selectedNo").integer(), 3);
    struct Step {
        double dx, dy;
        int no;
        double degree;
    };
    const Step steps[] = {{0, 60, 2, 45},  {60, 0, 3, 0},  {0, 60, 2, 45},
                          {0, -60, 1, 90}, {0, 60, 2, 45}, {0, 0, 3, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE("drag " + std::to_string(s.dx) + ", " + std::to_string(s.dy));
        g.drag("selector", s.dx, s.dy);
        EXPECT_EQ(g.status("selectedNo").integer(), s.no);
        EXPECT_NEAR(g.part("selector")->rotation, s.degree, 1e-9);
        EXPECT_EQ(g.status("isSafety").isTrue(), s.no == 1);
    }
    g.drag("selector", 0, 60);
    g.drag("selector", 0, -60);
    ASSERT_TRUE(g.status("isSafety").isTrue());
    g.cycleBolt();
    g.pullTrigger();
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    g.drag("cocker", 400);
    EXPECT_EQ(g.status("bolt").text(), "open") << "dsr1's safe leaves the bolt free";
}

namespace {

int frameOf(BoltGun& g, const std::string& name) {
    auto* s = dynamic_cast<engine::Sprite*>(g.part(name));
    return s ? s->frame() : 0;
}

}  // namespace

// The fore-end follows the finger between its stops and stays where it is let go, its colour
// layers with it; the status says how far it stands out.
TEST(BullpupFurniture, ForeEndSlidesBetweenItsStopsAndStays) {
    BoltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    const auto* f = g.mech<host::SlidingForeEnd>("foreend");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->is_move);
    const double home = f->start_x, stop = f->end_x, y = g.part("foreend")->y;
    ASSERT_LT(home, stop) << "the fore-end slides rearwards";
    struct Step {
        double dx, at;
    };
    const Step steps[] = {{50, home + 50},    {400, stop},  {30, stop},
                          {-100, stop - 100}, {-500, home}, {-10, home}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dx);
        g.drag("foreend", s.dx, 15);
        g.wait(500);
        EXPECT_NEAR(g.part("foreend")->x, s.at, 1e-6);
        EXPECT_EQ(g.part("foreend")->y, y) << "only along x";
        EXPECT_NEAR(g.status("foreEndOut").number(), s.at - home, 1e-6);
        if (auto* layer = g.part("foreend_layer1")) {
            EXPECT_NEAR(layer->x, s.at, 1e-6);
        }
    }
}

// A fore-end fitted as "foreend02", or as a part of it, is fixed: a drag on it moves nothing.
// Any other fore-end slides, one moved by its item's offsets from its own start.
TEST(BullpupFurniture, ForeEnd02AndItsPartsStayFixed) {
    struct Case {
        std::optional<std::string> parts_id;
        bool moves;
    };
    const Case cases[] = {{std::nullopt, true},
                          {"foreend02", false},
                          {"foreend04", false},  // a part of foreend02
                          {"foreend03", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts_id.value_or("default"));
        BoltGun g("dsr1");
        ASSERT_TRUE(g.loaded());
        rebuild(g, "foreend", [&](host::Request& r) { r.parts_id = c.parts_id; });
        const double x = g.part("foreend")->x;
        g.drag("foreend", 60, 0);
        g.wait(100);
        EXPECT_NEAR(g.part("foreend")->x, c.moves ? x + 60 : x, 1e-6);
        EXPECT_EQ(g.status("foreEndOut").number(), c.moves ? 60 : 0);
        // Fitted again, it stands home.
        rebuild(g, "foreend", [&](host::Request& r) { r.parts_id = c.parts_id; });
        g.wait(50);
        EXPECT_NEAR(g.part("foreend")->x, x, 1e-6);
        EXPECT_EQ(g.status("foreEndOut").number(), 0);
    }
}

// A hand that reached the fixed fore-end through another way (its action handed the touch)
// still moves nothing.
TEST(BullpupFurniture, FixedForeEndIgnoresAHandedTouch) {
    BoltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    rebuild(g, "foreend", [](host::Request& r) { r.parts_id = "foreend02"; });
    ASSERT_FALSE(g.mech<host::SlidingForeEnd>("foreend")->is_move);
    engine::DisplayObject* fore = g.part("foreend");
    const double x = fore->x;
    engine::TouchEvent e;
    e.x = x;
    e.y = fore->y;
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
        e.phase = phase;
        if (phase != TouchPhase::Began) e.x = x + 80;
        EXPECT_NE(g.h().actions.family->touch("foreend", e, fore), std::optional<bool>(true));
    }
    g.wait(100);
    EXPECT_NEAR(fore->x, x, 1e-9);
}

// The cheek pad follows the finger up to its stop and down home, and stays where it is let go;
// the cheek pad lever shows frame 1 with the pad down, 3 fully up and 2 in between.
TEST(BullpupFurniture, CheekPadRisesWithTheLeversFrames) {
    BoltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    const auto* c = g.mech<host::CheekPadTravel>("cheekpad");
    ASSERT_NE(c, nullptr);
    const double home = c->start_y, top = c->end_y;
    ASSERT_LT(top, home) << "the pad rises";
    g.wait(50);
    EXPECT_EQ(frameOf(g, "misclever"), 1);
    struct Step {
        double dy, at;
        int frame;
    };
    const Step steps[] = {{-10, home - 10, 2}, {-50, top, 3},  {4, top + 4, 3},
                          {3, top + 7, 2},     {100, home, 1}, {12, home, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dy);
        g.drag("cheekpad", 6, s.dy);
        g.wait(500);
        EXPECT_NEAR(g.part("cheekpad")->y, s.at, 1e-6);
        EXPECT_NEAR(g.status("cheekPadOut").number(), home - s.at, 1e-6);
        EXPECT_EQ(frameOf(g, "misclever"), s.frame);
    }
}

// dsr1's "tactical2monopod" stock: the builder makes every piece its record gives (butt, cheek
// piece, two levers, the monopod's two sections). A tap on the monopod unfolds it a step of 10
// down to its 70, its frames following and its lower section riding on it, and from the end a
// tap folds it home; the cheek piece rises 10 a step, the butt slides 6 a step.
TEST(Tactical2Monopod, EveryPieceIsBuiltAndTheMonopodUnfoldsInItsSteps) {
    BoltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    ASSERT_EQ(host::findRecord(g.part("stock"))->type,
              std::optional<std::string>("tactical2monopod"));
    for (const char* piece : {"stock_butt", "stock_cheek", "stock_lever", "stock_lever2",
                              "stock_monopod", "stock_monopod2"})
        EXPECT_NE(dynamic_cast<engine::Sprite*>(g.part(piece)), nullptr) << piece;
    const double upperY = g.part("stock_monopod")->y, lowerY = g.part("stock_monopod2")->y;
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        g.tap("stock_monopod_touch");
        const double out = step <= 7 ? 10.0 * step : 0;
        EXPECT_NEAR(g.status("monopodOut").number(), out, 1e-6);
        EXPECT_NEAR(g.part("stock_monopod")->y, upperY + out, 1e-6);
        EXPECT_NEAR(g.part("stock_monopod2")->y, lowerY + out, 1e-6) << "the lower section rides";
        EXPECT_EQ(frameOf(g, "stock_monopod"), 1 + int(std::lround(out / 70 * 4)));
    }
    g.tap("stock_cheek_touch");
    EXPECT_NEAR(g.status("cheekOut").number(), 10, 1e-6);
    g.tap("stock_butt_touch");
    EXPECT_NEAR(g.status("buttOut").number(), 6, 1e-6);
}

// A sprite given only a play time plays its whole sheet once over it (dsr1's cheek pad lever
// has three frames in 100 ms; the mechanism shows it still, by its frame); one made as a
// shadow is drawn dark and see-through.
TEST(SpriteOptions, PlayTimeRunsTheWholeSheetOnceAndAShadowIsDrawnDark) {
    BoltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    host::SpriteOptions o;
    o.width = 46;
    o.height = 18;
    o.sprite_num = 3;
    o.rows = 3;
    o.play_time = 100;
    auto sprite = g.h().utools.loadSpriteParts("dsr1", "misclever", std::nullopt, o);
    g.h().gunMain->insert(sprite);
    EXPECT_EQ(sprite->length(), 3);
    EXPECT_EQ(sprite->tint.a, 1) << "drawn as the part";
    sprite->play();
    g.wait(150);
    EXPECT_EQ(sprite->frame(), 3) << "played once to its last frame";
    EXPECT_FALSE(sprite->isPlaying());
    o.is_shadow = true;
    auto shadow = g.h().utools.loadSpriteParts("dsr1", "misclever", std::nullopt, o);
    EXPECT_EQ(shadow->tint.r, 0);
    EXPECT_LT(shadow->tint.a, 1);
}

}  // namespace host_bolt_three_position_test
