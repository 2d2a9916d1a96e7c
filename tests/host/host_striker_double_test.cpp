// The double-action striker pistols worked by the hand: the "double" trigger that breaks the shot
// of a striker the slide cocked and draws and drops one that is down, so a dry pull clicks again
// without racking; the reset past the ready stop between shots; the blade the finger presses
// first; the double-action-only striker that every shot draws the long way and no thumb cocks;
// the larger trigger touch area; the slide stop that lets a held slide go but never locks one by
// hand; the firing-pin block lifted from where it is drawn; the slide stop turning about a
// pivot behind it; the port flash at the chamber; and the shadow twin of a slide refitted after
// the gun was placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/touch.hpp"
#include "host/actions/firing_pin_block.hpp"
#include "host/actions/trigger_travel.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace host_striker_double_test {

using gun_test::GunInHand;
using gun_test::rackRound;
using gun_test::rackSlide;

constexpr double kFrameMs = 1000.0 / 60;

bool registered(const char* gun) {
    return layouts::findGun(gun) != nullptr;
}

// The registered guns among these; a test over none of them is skipped by its caller.
std::vector<const char*> registeredOf(std::initializer_list<const char*> guns) {
    std::vector<const char*> out;
    for (const char* g : guns)
        if (registered(g)) out.push_back(g);
    return out;
}

// The striker pistols whose slide leaves the striker cocked.
std::vector<const char*> cockingStrikers() {
    return registeredOf({"apx", "czp10c", "czp10f", "fn509", "echelon45f"});
}

const host::TriggerGroup& triggerOf(GunInHand& g) {
    return *host::recordOf<host::TriggerGroup>(g.h().triggerGroup.get());
}

const host::Hammer& strikerOf(GunInHand& g) {
    return *host::recordOf<host::Hammer>(g.part("hammer"));
}

int fired(GunInHand& g) {
    return g.status("firedRounds").integer();
}

int count(const std::vector<std::string>& sounds, const std::string& gun, const std::string& name) {
    return int(std::count(sounds.begin(), sounds.end(), gun + "/" + name));
}

// The drag on the trigger that draws it to `degree` (30 units of drag for its whole travel).
double dragTo(GunInHand& g, double degree) {
    const host::TriggerTravel travel(triggerOf(g));
    return host::TriggerFinger::kDrag * travel.pullAt(degree);
}

// The magazine taken out (a press on the push catch), the slide racked over nothing: the
// striker cocked on an empty chamber.
void cockOnEmptyChamber(GunInHand& g) {
    g.tap("magazinecatch");
    g.wait(600);
    ASSERT_FALSE(g.status("isMagazineInserted").isTrue());
    ASSERT_NO_FATAL_FAILURE(rackSlide(g));
    ASSERT_EQ(g.status("chamber").text(), "empty");
    ASSERT_EQ(g.status("bolt").text(), "closed");
}

// bu9 in the hand, for the double-action-only tests; skipped where it is not registered.
class StrikerDoubleActionOnly : public testing::Test {
  protected:
    void SetUp() override {
        if (!registered("bu9")) GTEST_SKIP() << "bu9 is not registered";
        hand_ = std::make_unique<GunInHand>("bu9");
        ASSERT_TRUE(hand_->loaded());
    }
    GunInHand& gun() { return *hand_; }

  private:
    std::unique_ptr<GunInHand> hand_;
};

// A tap on the trigger, and the time for the slide to cycle.
void pullOnce(GunInHand& g) {
    g.tap("trigger");
    g.wait(400);
}

// Works `check` on a fresh gun in the hand of each of `guns` (skipped where none is registered).
template <class Check>
void onEachGun(const std::vector<const char*>& guns, Check check) {
    if (guns.empty()) GTEST_SKIP() << "no double-action striker pistol is registered";
    for (const char* gun : guns) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        check(g, gun);
    }
}

// The slide cocks the striker: the finger finds the trigger at its ready stop, and the shot
// breaks as the pull passes the firing angle, before the finger lifts; the slide cycling cocks
// the striker again.
TEST(StrikerDouble, ThePullBreaksTheShotOfAStrikerTheSlideCocked) {
    onEachGun(cockingStrikers(), [](GunInHand& g, const char*) {
        const host::TriggerGroup& t = triggerOf(g);
        ASSERT_EQ(t.action, "double");
        ASSERT_FALSE(t.is_action_only);
        EXPECT_DOUBLE_EQ(g.h().triggerGroup->rotation, t.start_degree) << "built at rest";
        rackRound(g);
        ASSERT_EQ(g.status("hammer").text(), "cocked");
        // The cocked striker holds the trigger back at its ready stop.
        EXPECT_NEAR(g.h().triggerGroup->rotation, t.ready_degree, 1e-9);

        g.down(0, "trigger");
        g.wait(kFrameMs);
        EXPECT_LT(g.h().triggerGroup->rotation, t.ready_degree);
        EXPECT_EQ(fired(g), 0);
        g.wait(100);
        EXPECT_EQ(fired(g), 1) << "fired before the finger lifts";
        g.up(0);
        g.wait(400);
        EXPECT_EQ(fired(g), 1);
        EXPECT_EQ(g.status("hammer").text(), "cocked");
        EXPECT_EQ(g.status("chamber").text(), "round");
    });
}

// A dry pull lets the striker down on the empty chamber; every further pull draws it back and
// drops it again, clicking each time without the slide being worked. The "glock" trigger of
// the g17 stays dead after its one click.
TEST(StrikerDouble, ADryPullClicksAgainWithoutRacking) {
    struct Row {
        const char* gun;
        int clicks;  // of three pulls
    };
    std::vector<Row> rows;
    for (const char* gun : cockingStrikers()) rows.push_back({gun, 3});
    if (rows.empty()) GTEST_SKIP() << "no double-action striker pistol is registered";
    if (registered("bu9")) rows.push_back({"bu9", 3});
    if (registered("g17")) rows.push_back({"g17", 1});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gun);
        GunInHand g(row.gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_NO_FATAL_FAILURE(cockOnEmptyChamber(g));
        g.played();
        for (int pull = 1; pull <= 3; ++pull) {
            g.tap("trigger");
            g.wait(300);
        }
        EXPECT_EQ(count(g.played(), row.gun, "gun_click1"), row.clicks);
        EXPECT_EQ(fired(g), 0);
        EXPECT_EQ(g.status("hammer").text(), "down");
        EXPECT_EQ(g.status("chamber").text(), "empty");
        EXPECT_EQ(g.status("bolt").text(), "closed") << "the slide was never worked";
    }
}

// Held back after its shot, the trigger breaks no second one however the finger works it
// behind the ready stop; let forward past it ("trigger_return"), the next pull fires.
TEST(StrikerDouble, NoSecondShotUntilTheTriggerComesForwardPastReady) {
    auto guns = cockingStrikers();
    if (registered("bu9")) guns.push_back("bu9");
    onEachGun(guns, [](GunInHand& g, const char* gun) {
        const host::TriggerGroup& t = triggerOf(g);
        rackRound(g);
        g.down(0, "trigger");
        g.move(0, dragTo(g, t.end_degree), 0, 6);
        g.wait(400);
        ASSERT_EQ(fired(g), 1);
        g.played();
        // Worked forward and back again while held, never forward of the ready stop.
        for (int i = 0; i < 3; ++i) {
            g.move(0, -dragTo(g, t.end_degree) / 2, 0, 4);
            EXPECT_LT(g.h().triggerGroup->rotation, t.ready_degree + 1e-9);
            g.move(0, dragTo(g, t.end_degree) / 2, 0, 4);
            g.wait(300);
        }
        EXPECT_EQ(fired(g), 1);
        EXPECT_EQ(count(g.played(), gun, "trigger_return"), 0);
        g.up(0);
        g.wait(100);
        EXPECT_EQ(count(g.played(), gun, "trigger_return"), 1);
        EXPECT_GE(g.h().triggerGroup->rotation, t.ready_degree - 1e-9);
        pullOnce(g);
        EXPECT_EQ(fired(g), 2);
    });
}

// The finger presses the blade before the trigger moves: in every frame of a pull that has
// turned the trigger the blade stands pressed, and it comes back with the trigger. A finger
// that lands beside the trigger, off it and its blade, moves nothing.
TEST(StrikerDouble, TheBladeIsPressedWheneverTheTriggerMoves) {
    onEachGun(cockingStrikers(), [](GunInHand& g, const char*) {
        const host::TriggerGroup& t = triggerOf(g);
        engine::DisplayObject* blade = g.part("triggersafety");
        const auto* safety = host::recordOf<host::TriggerSafety>(blade);
        ASSERT_TRUE(safety);
        rackRound(g);

        // Beside the trigger: below the lowest of the trigger and its blade.
        engine::Bounds b = g.part("trigger")->contentBounds();
        const engine::Bounds bb = blade->contentBounds();
        auto& touches = g.session().stage().touches();
        const double beside = std::max(b.yMax, bb.yMax) + 60;
        touches.dispatch(engine::TouchPhase::Began, 3, (b.xMin + b.xMax) / 2, beside);
        g.wait(200);
        touches.dispatch(engine::TouchPhase::Ended, 3, (b.xMin + b.xMax) / 2, beside);
        g.wait(200);
        EXPECT_EQ(fired(g), 0);
        EXPECT_DOUBLE_EQ(blade->rotation, safety->start_degree);

        g.down(0, "trigger");
        int moved = 0;
        for (int i = 0; i < 20; ++i) {
            g.move(0, dragTo(g, t.end_degree) / 20, 0, 1);
            if (g.h().triggerGroup->rotation < t.start_degree - 1e-9) {
                ++moved;
                EXPECT_DOUBLE_EQ(blade->rotation, safety->end_degree);
            }
        }
        EXPECT_GT(moved, 0);
        EXPECT_EQ(fired(g), 1);
        g.up(0);
        g.wait(300);
        EXPECT_DOUBLE_EQ(blade->rotation, safety->start_degree);
    });
}

// bu9, double action only: the slide leaves the striker at rest, so every shot takes the long
// pull; held at -20 the pull draws the striker without dropping it and, let go, it goes home
// with nothing fired. Taken to the firing angle (-33) the shot breaks, and the striker is at
// rest again once the slide has cycled.
TEST_F(StrikerDoubleActionOnly, EveryShotTakesTheLongPull) {
    GunInHand& g = gun();
    const host::TriggerGroup& t = triggerOf(g);
    const host::Hammer& striker = strikerOf(g);
    ASSERT_TRUE(t.is_action_only);
    ASSERT_DOUBLE_EQ(t.fire_degree, -33);
    rackRound(g);
    EXPECT_EQ(g.status("hammer").text(), "down");
    EXPECT_DOUBLE_EQ(g.part("hammer")->rotation, striker.start_degree);

    g.down(0, "trigger");
    g.move(0, dragTo(g, -20), 0, 8);
    g.wait(500);
    EXPECT_NEAR(g.h().triggerGroup->rotation, -20, 0.5);
    EXPECT_EQ(fired(g), 0);
    EXPECT_GT(g.part("hammer")->rotation, striker.start_degree) << "drawn with the pull";
    EXPECT_NE(g.status("hammer").text(), "cocked");
    g.up(0);
    g.wait(400);
    EXPECT_EQ(fired(g), 0);
    EXPECT_DOUBLE_EQ(g.part("hammer")->rotation, striker.start_degree);
    EXPECT_EQ(g.status("chamber").text(), "round");

    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        g.down(0, "trigger");
        g.move(0, dragTo(g, t.fire_degree) - 0.5, 0, 8);
        g.wait(300);
        EXPECT_EQ(fired(g), shot - 1) << "short of the firing angle";
        g.move(0, 1.5, 0, 2);
        g.wait(300);
        EXPECT_EQ(fired(g), shot);
        g.up(0);
        g.wait(400);
        EXPECT_EQ(g.status("hammer").text(), "down");
        EXPECT_EQ(g.status("chamber").text(), "round");
    }
    // On safe nothing fires.
    g.tap("selector");
    g.wait(300);
    ASSERT_TRUE(g.status("isSafety").isTrue());
    pullOnce(g);
    EXPECT_EQ(fired(g), 2);
}

// On safe, or with the slide held back by the other hand, bu9's trigger bar is disconnected: a
// full pull draws the striker nowhere, fires nothing and, let go, the trigger is back at rest with
// the striker down; connected again, the same pull fires.
TEST_F(StrikerDoubleActionOnly, ADisconnectedPullLeavesTheStrikerAtRest) {
    GunInHand& g = gun();
    const host::TriggerGroup& t = triggerOf(g);
    const host::Hammer& striker = strikerOf(g);
    rackRound(g);
    for (bool onSafe : {true, false}) {
        SCOPED_TRACE(onSafe ? "on safe" : "slide held back");
        if (onSafe) {
            g.tap("selector");
            g.wait(300);
            ASSERT_TRUE(g.status("isSafety").isTrue());
        } else {
            g.down(1, "cockhandle");
            g.move(1, 60, 0, 6);
            ASSERT_NE(g.status("bolt").text(), "closed");
        }
        g.down(0, "trigger");
        g.move(0, dragTo(g, t.end_degree), 0, 8);
        g.wait(300);
        EXPECT_DOUBLE_EQ(g.part("hammer")->rotation, striker.start_degree);
        g.up(0);
        g.wait(300);
        EXPECT_EQ(fired(g), 0);
        EXPECT_EQ(g.status("hammer").text(), "down");
        EXPECT_DOUBLE_EQ(g.h().triggerGroup->rotation, t.start_degree);
        if (onSafe) {
            g.tap("selector");
        } else {
            g.move(1, -60, 0, 6);
            g.up(1);
        }
        g.wait(400);
    }
    ASSERT_EQ(g.status("chamber").text(), "round");
    pullOnce(g);
    EXPECT_EQ(fired(g), 1);
}

// bu9's striker takes the thumb but cannot be cocked by it: dragged however far, it stands no
// further than its half-cock angle, and let go it goes straight home, with no half cock held
// and nothing fired; the next pull is the long one as before.
TEST_F(StrikerDoubleActionOnly, TheThumbDrawsTheStrikerNoFurtherThanHalf) {
    GunInHand& g = gun();
    const host::Hammer& striker = strikerOf(g);
    rackRound(g);
    engine::DisplayObject* hammer = g.part("hammer");
    ASSERT_TRUE(static_cast<bool>(hammer->onTouch));
    // The slide's touch zone lies over most of the striker: the thumb finds it above the zone.
    auto& stage = g.session().stage();
    const engine::Bounds b = hammer->contentBounds();
    const double x = (b.xMin + b.xMax) / 2;
    std::optional<double> y;
    for (double k = 0.02; k < 1 && !y; k += 0.04) {
        const double py = b.yMin + k * (b.yMax - b.yMin);
        const auto hits = engine::TouchDispatcher::hitTest(stage.root(), x, py);
        if (!hits.empty() && hits.front() == hammer) y = py;
    }
    ASSERT_TRUE(y) << "no touch reaches the striker";
    double furthest = striker.start_degree;
    auto& touches = stage.touches();
    touches.dispatch(engine::TouchPhase::Began, 5, x, *y);
    for (int step = 1; step <= 12; ++step) {
        g.wait(kFrameMs);
        touches.dispatch(engine::TouchPhase::Moved, 5, x + 20 * step, *y);
        furthest = std::max(furthest, hammer->rotation);
        EXPECT_LE(hammer->rotation, striker.half_degree + 1e-9);
    }
    EXPECT_DOUBLE_EQ(furthest, striker.half_degree);
    EXPECT_NE(g.status("hammer").text(), "cocked");
    touches.dispatch(engine::TouchPhase::Ended, 5, x + 240, *y);
    g.wait(300);
    EXPECT_DOUBLE_EQ(hammer->rotation, striker.start_degree);
    EXPECT_EQ(g.status("hammer").text(), "down");
    EXPECT_EQ(fired(g), 0);
    pullOnce(g);
    EXPECT_EQ(fired(g), 1);
}

// bu9's larger touch area works the trigger as the trigger does, also where the finger lands
// off the trigger image, and stays where it is built while the trigger group turns.
TEST_F(StrikerDoubleActionOnly, TheTriggerTouchAreaWorksTheTriggerAndStaysPut) {
    GunInHand& g = gun();
    engine::DisplayObject* area = g.part("trigger_touch");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(host::findRecord(area)->id, std::optional<std::string>("trigger"));
    EXPECT_EQ(area->parent(), g.h().gunMain.get()) << "not in the trigger group";
    rackRound(g);
    const double x = area->x, y = area->y, rotation = area->rotation;

    // A point of the area off the trigger image and its blade.
    const engine::Bounds ab = area->contentBounds();
    const engine::Bounds tb = g.part("trigger")->contentBounds();
    const engine::Bounds bb = g.part("triggersafety")->contentBounds();
    auto off = [&](double px, double py) {
        auto outside = [&](const engine::Bounds& b) {
            return px < b.xMin || px > b.xMax || py < b.yMin || py > b.yMax;
        };
        return outside(tb) && outside(bb);
    };
    std::optional<engine::Point> at;
    for (double ky = 0.95; ky > 0.05 && !at; ky -= 0.1)
        for (double kx = 0.95; kx > 0.05 && !at; kx -= 0.1) {
            const double px = ab.xMin + kx * ab.width(), py = ab.yMin + ky * ab.height();
            if (off(px, py)) at = engine::Point{px, py};
        }
    ASSERT_TRUE(at) << "the area lies all over the trigger";
    auto& touches = g.session().stage().touches();
    touches.dispatch(engine::TouchPhase::Began, 4, at->x, at->y);
    double furthest = 0;
    for (int i = 1; i <= 12; ++i) {
        touches.dispatch(engine::TouchPhase::Moved, 4, at->x + 3 * i, at->y);
        g.wait(kFrameMs);
        furthest = std::min(furthest, g.h().triggerGroup->rotation);
        EXPECT_DOUBLE_EQ(area->x, x);
        EXPECT_DOUBLE_EQ(area->y, y);
        EXPECT_DOUBLE_EQ(area->rotation, rotation);
    }
    touches.dispatch(engine::TouchPhase::Ended, 4, at->x + 36, at->y);
    g.wait(400);
    EXPECT_LE(furthest, triggerOf(g).fire_degree);
    EXPECT_EQ(fired(g), 1);
}

// bu9's invisible slide stop: with the slide drawn back and held, a press on the stop locks
// nothing and the slide let go runs home, chambering; after the last round the slide stands
// held open and a press on the stop lets it go.
TEST_F(StrikerDoubleActionOnly, TheSlideStopReleasesButNeverLocksByHand) {
    GunInHand& g = gun();
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_TRUE(t);
    ASSERT_FALSE(t->is_manualy_holdopen);

    g.down(0, "cockhandle");
    g.move(0, t->end_x - t->start_x + 20, 0, 8);
    g.down(1, "boltstop");
    g.up(1);
    g.up(0);
    g.wait(500);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_FALSE(g.status("isBoltstopEnabled").isTrue());

    g.h().actions.mechanism.setMagazineRounds(0);
    pullOnce(g);
    ASSERT_EQ(fired(g), 1);
    ASSERT_EQ(g.status("bolt").text(), "held");
    EXPECT_TRUE(g.status("isBoltstopEnabled").isTrue());
    g.tap("boltstop");
    g.wait(400);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_FALSE(g.status("isBoltstopEnabled").isTrue());
}

// bu9's firing-pin block rides in the slide group and is lifted by end_y - start_y from the
// height it is drawn at as the pull runs from the ready to the firing angle, and let down
// again; built anew by an item that moves it down 4, it is lifted the same 8 from there, its
// heights left as they are.
TEST_F(StrikerDoubleActionOnly, TheFiringPinBlockRisesFromWhereItIsDrawn) {
    GunInHand& g = gun();
    auto& h = g.h();
    const host::TriggerGroup& t = triggerOf(g);
    struct Step {
        double degree, lift;  // the share of end_y - start_y it stands lifted
    };
    const Step steps[] = {
        {t.start_degree, 0}, {t.ready_degree, 0}, {(t.ready_degree + t.fire_degree) / 2, 0.5},
        {t.fire_degree, 1},  {t.end_degree, 1},   {t.start_degree, 0}};
    auto walk = [&](double drawnY) {
        engine::DisplayObject* block = g.part("afpb");
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(gun_test::isUnder(*block, h.cockerGroup.get()));
        const auto* rec = host::recordOf<host::FiringPinBlock>(block);
        ASSERT_TRUE(rec);
        EXPECT_DOUBLE_EQ(block->y, drawnY);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.degree);
            host::placeTrigger(h, s.degree);
            EXPECT_NEAR(block->y, drawnY + s.lift * (rec->end_y - rec->start_y), 1e-9);
        }
    };
    const auto* rec = host::recordOf<host::FiringPinBlock>(g.part("afpb"));
    ASSERT_TRUE(rec);
    const double startY = rec->start_y, endY = rec->end_y;
    EXPECT_DOUBLE_EQ(startY - endY, 8);
    walk(startY);

    host::ItemRecord item;
    item.parts_id = "afpb_low";
    item.category = "afpb";
    item.offsetY = 4;
    auto& cat = const_cast<host::GunCatalogue&>(g.session().catalogue().gun("bu9"));
    cat.items[item.parts_id] = item;
    host::Request r = h.custom.requestFor("afpb");
    r.parts_id = item.parts_id;
    r.is_replace = true;
    g.session().module()->generateParts(r);
    const auto* moved = host::recordOf<host::FiringPinBlock>(g.part("afpb"));
    ASSERT_TRUE(moved);
    EXPECT_DOUBLE_EQ(moved->start_y, startY);
    EXPECT_DOUBLE_EQ(moved->end_y, endY);
    walk(startY + 4);

    // On a real pull the block stands lifted when the shot breaks and is down again after.
    rackRound(g);
    engine::DisplayObject* block = g.part("afpb");
    g.down(0, "trigger");
    std::optional<double> atShot;
    for (int i = 0; i < 60 && !atShot; ++i) {
        g.move(0, 1, 0, 1);
        if (fired(g) > 0) atShot = block->y;
    }
    ASSERT_TRUE(atShot) << "the pull fired";
    EXPECT_NEAR(*atShot, startY + 4 - 8, 1e-9);
    g.up(0);
    g.wait(400);
    EXPECT_NEAR(block->y, startY + 4, 1e-9);
}

// The slide stop turns to its end angle as given while it holds the slide open, whichever side
// of the lever its pivot lies (apx ahead of it, fn509 behind it), and back when it lets go; the
// pivot stays where the layout put it, for the lever as drawn and for one twice as wide, and
// the engaged lever rises at its free end.
TEST(StrikerDouble, TheSlideStopTurnsToItsEndAngleAboutItsPivot) {
    struct Row {
        const char* gun;
        double endDegree;
    };
    std::vector<Row> rows;
    if (registered("apx")) rows.push_back({"apx", -2});
    if (registered("fn509")) rows.push_back({"fn509", 5});
    if (rows.empty()) GTEST_SKIP() << "neither apx nor fn509 is registered";
    for (const Row& row : rows) {
        for (double widen : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(row.gun) + " x" + std::to_string(widen));
            GunInHand g(row.gun);
            ASSERT_TRUE(g.loaded());
            engine::DisplayObject* stop = g.part("boltstop");
            const auto* rec = host::recordOf<host::BoltStop>(stop);
            ASSERT_TRUE(rec);
            EXPECT_DOUBLE_EQ(rec->end_degree, row.endDegree);
            if (widen != 1.0) {
                auto* img = dynamic_cast<engine::Image*>(stop);
                ASSERT_NE(img, nullptr) << "the lever is an image";
                img->setSize(img->width() * widen, img->height());
            }
            const engine::Point pivot{stop->x, stop->y};
            auto freeEnd = [&] {
                // The lever's end away from its pivot, in its holder's coordinates.
                const engine::Bounds lb = stop->localBounds();
                const bool leftOfPivot = stop->anchorX > 0.5;
                const engine::Point local{leftOfPivot ? lb.xMin : lb.xMax, lb.yMin};
                return stop->localTransform().apply(local);
            };
            const engine::Point restEnd = freeEnd();
            EXPECT_DOUBLE_EQ(stop->rotation, rec->start_degree);

            g.h().actions.mechanism.setMagazineRounds(1);
            rackRound(g);
            g.tap("trigger");
            g.wait(400);
            ASSERT_EQ(g.status("bolt").text(), "held");
            EXPECT_DOUBLE_EQ(stop->rotation, row.endDegree);
            EXPECT_DOUBLE_EQ(stop->x, pivot.x);
            EXPECT_DOUBLE_EQ(stop->y, pivot.y);
            EXPECT_LT(freeEnd().y, restEnd.y) << "the engaged lever rises";
            g.tap("boltstop");
            g.wait(400);
            EXPECT_EQ(g.status("bolt").text(), "closed");
            EXPECT_DOUBLE_EQ(stop->rotation, rec->start_degree);
            EXPECT_NEAR(freeEnd().y, restEnd.y, 1e-9);
        }
    }
}

// echelon45f's port flash bursts at the chamber point with each shot, in the layer in front of
// the gun, where the barrel group draws that point.
TEST(StrikerDouble, ThePortFlashBurstsAtTheChamberWithEachShot) {
    if (!registered("echelon45f")) GTEST_SKIP() << "echelon45f is not registered";
    GunInHand g("echelon45f");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    auto& particles = h.engine.particles;
    engine::Emitter* port = particles.emitter("FirePort");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->parent(), h.gunNear.get());
    EXPECT_FALSE(particles.isEmitting("FirePort"));
    const auto* barrel = host::recordOf<host::BarrelPoints>(g.part("barrel"));
    ASSERT_TRUE(barrel);
    // At the shot: where the port flash stands, and the chamber point where the barrel group
    // draws it then, brought from gunMain to gunNear.
    std::vector<std::pair<engine::Point, engine::Point>> atShots;
    h.gunStatus.subscribe("test.port", [&](const std::string& key, const host::Value&) {
        if (key != "fired") return;
        const engine::Point inMain = h.barrelGroup->localTransform().apply(
            engine::Point{barrel->insert_x, barrel->insert_y});
        const engine::Point mainAt = gun_test::inLayer(*h.gunMain, h.gunGlobal.get());
        const engine::Point nearAt = gun_test::inLayer(*h.gunNear, h.gunGlobal.get());
        atShots.push_back(
            {{port->x, port->y}, {inMain.x + mainAt.x - nearAt.x, inMain.y + mainAt.y - nearAt.y}});
    });
    rackRound(g);
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        port->x = port->y = 0;
        g.tap("trigger");
        g.wait(kFrameMs * 2);
        ASSERT_EQ(fired(g), shot);
        ASSERT_EQ(atShots.size(), size_t(shot));
        const auto& [flash, chamber] = atShots.back();
        EXPECT_NEAR(flash.x, chamber.x, 1e-6);
        EXPECT_NEAR(flash.y, chamber.y, 1e-6);
        EXPECT_FALSE(port->particles().empty()) << "the burst is out";
        g.wait(400);
    }
    h.gunStatus.unsubscribe("test.port");
}

// A slide refitted after the gun was placed, with the held-open state changed since the build,
// takes its shadow twin with it: the twin stands where the group stands, and the slide's
// shadow is drawn as far from the slide as on a gun built that way.
TEST(StrikerDouble, ASlideRefittedAfterThePlacingRealignsItsShadowTwin) {
    const auto guns = registeredOf({"apx", "bu9"});
    if (guns.empty()) GTEST_SKIP() << "neither apx nor bu9 is registered";
    auto shadowOffset = [](gun_test::BuiltGun& g) {
        auto& h = g.host();
        const engine::Point slide = gun_test::inLayer(*g.part("cocker"), h.gunGlobal.get());
        const engine::Point shadow = gun_test::inLayer(*g.part("cocker_shadow"), h.gunGlobal.get());
        return engine::Point{shadow.x - slide.x, shadow.y - slide.y};
    };
    for (const char* gun : guns) {
        gun_test::BuiltGun built(gun);
        ASSERT_TRUE(built.loaded());
        const engine::Point asBuilt = shadowOffset(built);
        double groupX[2] = {0, 0}, travel = 0;
        for (bool held : {true, false}) {
            SCOPED_TRACE(std::string(gun) + (held ? " held" : " closed"));
            gun_test::BuiltGun g(gun);
            ASSERT_TRUE(g.loaded());
            auto& h = g.host();
            h.setGunStatus("isBoltstopEnabled", held);
            host::Request r = h.custom.requestFor("cocker");
            r.is_replace = true;
            g.module().generateParts(r);
            const auto* t = g.mech<host::BoltTravel>("bolt");
            ASSERT_TRUE(t);
            groupX[held] = h.cockerGroup->x;
            travel = t->stop_x - t->start_x;
            EXPECT_DOUBLE_EQ(h.cockShadowGroup->x, h.cockerGroup->x);
            EXPECT_DOUBLE_EQ(h.cockShadowGroup->y, h.cockerGroup->y);
            EXPECT_DOUBLE_EQ(h.cockShadowGroup->anchorX, h.cockerGroup->anchorX);
            EXPECT_DOUBLE_EQ(h.cockShadowGroup->anchorY, h.cockerGroup->anchorY);
            const engine::Point offset = shadowOffset(g);
            EXPECT_NEAR(offset.x, asBuilt.x, 1e-9);
            EXPECT_NEAR(offset.y, asBuilt.y, 1e-9);
        }
        EXPECT_NEAR(groupX[1] - groupX[0], travel, 1e-9) << gun << ": refitted held open";
    }
}

// The restack's `triggerShadowGroup` entry, which no part is stored under, raises the host's
// trigger shadow group itself: sent to the back of the shadow layer, a restack brings it over
// the slide's and the barrel's shadow groups again, and under the frame's shadow.
TEST(StrikerDouble, TheRestackRaisesTheTriggerShadowGroupByItsName) {
    const auto guns = registeredOf({"apx", "czp10c", "czp10f", "fn509", "echelon45f", "bu9"});
    if (guns.empty()) GTEST_SKIP() << "no double-action striker pistol is registered";
    for (const char* gun : guns) {
        SCOPED_TRACE(gun);
        gun_test::BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        ASSERT_EQ(h.parts.get("triggerShadowGroup"), nullptr);
        ASSERT_EQ(h.triggerShadowGroup->parent(), h.gunShadow.get());
        h.triggerShadowGroup->toBack();
        g.module().globalLayerClean();
        const engine::Group& layer = *h.gunShadow;
        const int trigger = layer.indexOf(h.triggerShadowGroup.get());
        EXPECT_GT(trigger, layer.indexOf(h.cockShadowGroup.get()));
        EXPECT_GT(trigger, layer.indexOf(h.barrelShadowGroup.get()));
        auto* frame = g.part("receiverlower_shadow");
        if (frame && frame->parent() == &layer) {
            EXPECT_LT(trigger, layer.indexOf(frame));
        }
    }
}

}  // namespace host_striker_double_test
