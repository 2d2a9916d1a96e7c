// The pieces the shotguns add to the shared mechanism, each fitted to a rifle that has landed:
// the shell spark of each shot, the push safety knob, the parts the mechanism moves (a dust
// cover sliding open, a shell elevator dipping), the charging handle that swings through its
// frames, the hold-open point behind the end of the stroke, and the stock on a pipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particles.hpp"
#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "tests/gun_hand.hpp"

namespace shotgun_parts_test {

namespace {

using gun_test::GunInHand;

bool saidNotice(GunInHand& g, const std::string& id) {
    auto said = g.said();
    return std::find(said.begin(), said.end(), "notice " + id) != said.end();
}

// The shell spark emitter made as the shotgun layouts make it.
void makeShotSpark(host::Host& h) {
    auto& ps = h.engine.particles;
    ps.createParticleType("SparkParticles", h.particle.get("PropertiesShotSpark"));
    ps.createEmitter("ShotSpark", 0, 0, -85, false, false);
    ps.attachParticleType("ShotSpark", "SparkParticles", 10, 2, 0);
}

// A touch of the given phase handed to the part's own touch handler.
bool touch(engine::DisplayObject* part, engine::TouchPhase phase) {
    engine::TouchEvent e;
    e.phase = phase;
    return part->onTouch(e);
}

// A push safety knob on the rifle, off (scale 0.9) on position 1 and safe (scale 1) on 2, built
// as a layout builds one: the positions, `safetyNo` 1, then its status settled.
engine::DisplayObject* fitPushSafety(GunInHand& g) {
    auto& h = g.h();
    h.parts.setOwner("safety");
    auto knob = h.utools.noImageParts(20, 20, {0, 1, 0, 0.01f});
    host::PartRecord& rec = host::record(*knob);
    rec.category = "safety";
    rec.id = "safety";
    rec.type = "push";
    rec.mech = host::PushSafety{{{false, 2, 0.9, 0.9}, {true, 1, 1, 1}}};
    knob->onTouch = h.actions.handler("safety", knob.get());
    h.parts.put("safety", knob);
    h.gunMain->insert(knob);
    h.parts.setOwner("");
    h.setGunStatus("safetyNo", 1);
    h.actions.safety.set_status();
    return h.parts.get("safety");
}

// The selector's first position that is (or is not) safe.
int selectorPosition(GunInHand& g, bool safe) {
    const auto* sel = host::recordOf<host::Selector>(g.part("selector"));
    for (size_t i = 0; sel && i < sel->positions.size(); ++i)
        if (sel->positions[i].is_safety == safe) return int(i + 1);
    return 0;
}

// The selector turned to the position, as the hand turns it, and its status settled.
void setSelector(GunInHand& g, int position) {
    const auto* sel = host::recordOf<host::Selector>(g.part("selector"));
    ASSERT_TRUE(sel && position >= 1 && position <= int(sel->positions.size()));
    g.part("selector")->rotation = sel->positions[size_t(position - 1)].degree;
    g.h().setGunStatus("selectedNo", position);
    g.h().actions.selector.set_status();
}

// A part the mechanism moves, in place of whatever the rifle has: the shotguns' "switch", or a
// dust cover that slides on the bolt.
engine::DisplayObject* fitSwitch(GunInHand& g, const host::SwitchTravel& travel, double x,
                                 const std::string& name = "switch") {
    auto& h = g.h();
    h.utools.removeLayoutParts(name, std::nullopt);
    h.parts.setOwner(name);
    auto part = h.utools.noImageParts(60, 10, {0, 1, 0, 0.01f});
    part->x = x;
    host::PartRecord& rec = host::record(*part);
    rec.category = name;
    rec.mech = travel;
    h.parts.put(name, part);
    h.gunMain->insert(part);
    h.parts.setOwner("");
    return h.parts.get(name);
}

// The sliding cover fitted under `name` opens on the bolt's first move back and stays open.
void expectSlidingPartOpensOnTheBolt(GunInHand& g, const std::string& name) {
    const host::SwitchTravel cover{"slide", 500, 550, 0, 0, 45};
    engine::DisplayObject* part = fitSwitch(g, cover, 500, name);
    g.h().actions.switches.start();
    EXPECT_FALSE(g.status("isSwitchOpen").isTrue());
    g.wait(100);
    EXPECT_DOUBLE_EQ(part->x, 500);

    g.h().actions.switches.dip();
    g.wait(100);
    EXPECT_DOUBLE_EQ(part->x, 500);
    EXPECT_DOUBLE_EQ(part->rotation, 0);

    // A short stroke, let go at once: the cover opens and stays open as the bolt runs home.
    g.drag("cockhandle", 10);
    EXPECT_TRUE(g.status("isSwitchOpen").isTrue());
    g.wait(300);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_DOUBLE_EQ(part->x, 550);

    // Built anew, it is drawn open at once.
    part = fitSwitch(g, cover, 500, name);
    g.wait(1000.0 / 60);
    EXPECT_DOUBLE_EQ(part->x, 550);
    g.drag("cockhandle", 200);
    g.wait(300);
    EXPECT_DOUBLE_EQ(part->x, 550);
}

}  // namespace

// ---- the shell spark ----

// Each shot bursts the spark at the muzzle with the muzzle fire, at the angle it was made with;
// a suppressor holds it in.
TEST(ShotSpark, BurstsAtTheMuzzleWithEachShotUnlessSuppressed) {
    for (bool suppressed : {false, true}) {
        SCOPED_TRACE(suppressed ? "suppressed" : "bare muzzle");
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        ASSERT_TRUE(h.particle.has("PropertiesShotSpark"));
        makeShotSpark(h);
        if (suppressed)
            host::findRecord(g.part("muzzle"))->details =
                nlohmann::json::object({{"is_suppressor", true}});
        h.actions.mechanism.showFlash();
        auto& ps = h.engine.particles;
        const engine::Emitter* spark = ps.emitter("ShotSpark");
        const engine::Emitter* fire = ps.emitter(suppressed ? "FireSuppress" : "FireBarrett");
        ASSERT_TRUE(spark && fire);
        ps.update(1);
        EXPECT_EQ(spark->particles().empty(), suppressed);
        EXPECT_DOUBLE_EQ(spark->rotation, -85);
        if (!suppressed) {
            EXPECT_DOUBLE_EQ(spark->x, fire->x);
            EXPECT_DOUBLE_EQ(spark->y, fire->y);
        }
    }
}

// A gun made without the spark fires as ever.
TEST(ShotSpark, AGunWithoutTheEmitterShowsNone) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& ps = g.h().engine.particles;
    g.h().actions.mechanism.showFlash();
    ps.update(1);
    EXPECT_EQ(ps.emitter("ShotSpark"), nullptr);
    ASSERT_TRUE(ps.emitter("FireBarrett"));
    EXPECT_FALSE(ps.emitter("FireBarrett")->particles().empty());
}

// ---- the push safety ----

// Each press takes the knob to its position's next one, with that position's scale, and the
// gun is safe on the safe position.
TEST(PushSafety, EachPressGoesToTheNextPositionWithItsScale) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    setSelector(g, selectorPosition(g, false));
    engine::DisplayObject* knob = fitPushSafety(g);
    struct Step {
        int no;
        double scale;
        bool safe;
    };
    const std::vector<Step> steps = {{1, 0.9, false}, {2, 1, true}, {1, 0.9, false}, {2, 1, true}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("after " + std::to_string(i) + " presses");
        if (i > 0) {
            g.played();
            EXPECT_TRUE(touch(knob, engine::TouchPhase::Began));
            // Only the press moves it: the finger's lifting and moving do nothing more.
            EXPECT_TRUE(touch(knob, engine::TouchPhase::Moved));
            EXPECT_TRUE(touch(knob, engine::TouchPhase::Ended));
            auto played = g.played();
            EXPECT_EQ(std::count_if(played.begin(), played.end(),
                                    [](const std::string& p) {
                                        return p.find("gun_click2") != std::string::npos;
                                    }),
                      1);
        }
        EXPECT_EQ(g.status("safetyNo").integer(), steps[i].no);
        EXPECT_DOUBLE_EQ(knob->xScale, steps[i].scale);
        EXPECT_DOUBLE_EQ(knob->yScale, steps[i].scale);
        EXPECT_EQ(g.status("isSafety").isTrue(), steps[i].safe);
    }
}

// The selector and the separate safety never undo each other: the gun is safe while either is.
TEST(PushSafety, SafeWhileEitherTheSelectorOrTheKnobIsSafe) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    const int safeNo = selectorPosition(g, true), fireNo = selectorPosition(g, false);
    ASSERT_TRUE(safeNo && fireNo);
    engine::DisplayObject* knob = fitPushSafety(g);
    struct Case {
        int selector;
        int knob;
        bool safe;
    };
    for (const Case& c : {Case{fireNo, 1, false}, Case{fireNo, 2, true}, Case{safeNo, 1, true},
                          Case{safeNo, 2, true}}) {
        SCOPED_TRACE("selector " + std::to_string(c.selector) + ", knob " + std::to_string(c.knob));
        // Set one way round, then the other: the last one settled must not undo the first.
        setSelector(g, c.selector);
        if (g.status("safetyNo").integer() != c.knob) touch(knob, engine::TouchPhase::Began);
        EXPECT_EQ(g.status("isSafety").isTrue(), c.safe);
        setSelector(g, c.selector);
        EXPECT_EQ(g.status("isSafety").isTrue(), c.safe);
    }
}

// A position number outside the list counts as the first.
TEST(PushSafety, APositionOutsideTheListCountsAsTheFirst) {
    for (int no : {0, 3, -1}) {
        SCOPED_TRACE(no);
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        setSelector(g, selectorPosition(g, false));
        engine::DisplayObject* knob = fitPushSafety(g);
        g.h().setGunStatus("safetyNo", no);
        g.h().actions.safety.set_status();
        EXPECT_EQ(g.status("safetyNo").integer(), 1);
        EXPECT_DOUBLE_EQ(knob->xScale, 0.9);
        EXPECT_FALSE(g.status("isSafety").isTrue());
        touch(knob, engine::TouchPhase::Began);
        EXPECT_EQ(g.status("safetyNo").integer(), 2);
    }
}

// On safe the trigger fires nothing and says why, and the handle draws the bolt only to
// `safety_x`: the hammer is cocked, the chambered round stays. Off safe the stroke is whole.
TEST(PushSafety, OnSafeTheTriggerIsDeadAndTheHandleOnlyChecksTheChamber) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    setSelector(g, selectorPosition(g, false));
    engine::DisplayObject* knob = fitPushSafety(g);
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_TRUE(t && t->safety_x > t->start_x && t->safety_x < t->extract_x);
    g.h().actions.mechanism.setMagazineRounds(5);
    g.drag("cockhandle", 200);
    g.wait(300);
    ASSERT_EQ(g.status("chamber").text(), "round");

    touch(knob, engine::TouchPhase::Began);
    ASSERT_TRUE(g.status("isSafety").isTrue());
    g.said();
    g.tap("trigger");
    g.wait(200);
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_TRUE(saidNotice(g, "safe"));

    // The hammer down (dropped by hand), the chamber check cocks it and keeps the round.
    g.h().setGunStatus("hammer", "down");
    g.down(0, "cockhandle");
    g.move(0, 200, 0);
    EXPECT_NEAR(g.h().actions.mechanism.boltTravel(), t->safety_x - t->start_x, 1e-9);
    EXPECT_TRUE(saidNotice(g, "safety_blocks_bolt"));
    g.up(0);
    g.wait(300);
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.status("hammer").text(), "cocked");
    EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), 4);

    touch(knob, engine::TouchPhase::Began);
    ASSERT_FALSE(g.status("isSafety").isTrue());
    g.down(0, "cockhandle");
    g.move(0, 200, 0);
    EXPECT_NEAR(g.h().actions.mechanism.boltTravel(), t->end_x - t->start_x, 1e-9);
    g.up(0);
    g.wait(300);
    EXPECT_EQ(g.status("ejectedRounds").integer(), 1);
    EXPECT_EQ(g.status("chamber").text(), "round");
    g.tap("trigger");
    g.wait(300);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
}

// ---- parts the mechanism moves ----

// A sliding part (a dust cover: the shotguns' "switch", ar7090's "dustcover") opens the first
// time the bolt moves back and stays open, also when it is built anew; a dip asks nothing of it.
TEST(MovedParts, ASlidingPartOpensOnTheFirstBoltMoveAndStaysOpen) {
    for (const char* name : {"switch", "dustcover"}) {
        SCOPED_TRACE(name);
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        ASSERT_FALSE(g.part("switch") || g.part("dustcover"));
        expectSlidingPartOpensOnTheBolt(g, name);
    }
}

// A turning part (a shell elevator) dips to its end angle and back when asked, 100 ms each way;
// asked again on its way back, it turns down again from where it stands. The bolt moves it not.
TEST(MovedParts, ATurningPartDipsToItsEndAngleAndBack) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* part = fitSwitch(g, host::SwitchTravel{std::nullopt, 0, 0, 0, 9}, 500);
    g.h().actions.switches.start();
    g.drag("cockhandle", 200);
    g.wait(300);
    EXPECT_DOUBLE_EQ(part->rotation, 0);
    EXPECT_FALSE(g.status("isSwitchOpen").isTrue());

    auto& switches = g.h().actions.switches;
    struct Step {
        double waitMs;
        bool dipAgain;
        double degree;
    };
    switches.dip();
    for (const Step& s : {Step{50, false, 4.5}, Step{50, false, 9}, Step{50, false, 4.5},
                          Step{0, true, 4.5}, Step{50, false, 9}, Step{100, false, 0}}) {
        if (s.dipAgain) switches.dip();
        g.wait(s.waitMs);
        EXPECT_NEAR(part->rotation, s.degree, 0.6) << "after " << s.waitMs << " ms";
    }
    g.wait(200);
    EXPECT_FALSE(switches.dipping());
    EXPECT_DOUBLE_EQ(part->rotation, 0);
}

// ---- the swing handle ----

namespace {

// The rifle's charging handle made a five-frame sprite of the given type at the same place.
engine::Sprite* fitSpriteHandle(GunInHand& g, const std::string& type) {
    auto& h = g.h();
    engine::DisplayObject* old = g.part("cockhandle");
    const host::PartRecord oldRec = *host::findRecord(old);
    const double x = old->x, y = old->y;
    h.utools.removeLayoutParts("cockhandle", std::nullopt);
    h.parts.setOwner("cockhandle");
    host::SpriteOptions o;
    o.width = 80;
    o.height = 60;
    o.sprite_num = 5;
    o.loop_count = 1;
    o.rows = 5;
    auto handle = h.utools.loadSpriteParts(h.activeGunID, "cockhandle", std::nullopt, o);
    handle->x = x;
    handle->y = y;
    host::PartRecord& rec = host::record(*handle);
    rec = oldRec;
    rec.type = type;
    rec.mech = host::ChargingHandle{std::nullopt, 5, std::nullopt};
    handle->onTouch = h.actions.handler("bolt", handle.get());
    h.parts.put("cockhandle", handle);
    h.gunMain->insert(handle);
    h.parts.setOwner("");
    return dynamic_cast<engine::Sprite*>(h.parts.get("cockhandle"));
}

}  // namespace

// Pulled, a "swing" handle swings out through its frames with the stroke, to its last at the
// end; let go, it swings back a frame every 20 ms to its rest frame, while riding with the bolt.
TEST(SwingHandle, SwingsOutWithTheStrokeAndBackWhenLetGo) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    engine::Sprite* handle = fitSpriteHandle(g, "swing");
    ASSERT_TRUE(handle);
    ASSERT_EQ(handle->length(), 5);
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    const double stroke = t->end_x - t->start_x;
    EXPECT_EQ(handle->frame(), 1);
    g.down(0, "cockhandle");
    gun_test::drawThroughStroke(g, *handle, stroke,
                                {{0.25, 2}, {0.5, 3}, {1, 5}, {0.5, 3}, {1, 5}});
    // It rides with the bolt, wherever its frame stands.
    const double offset = handle->x - g.part("bolt")->x;
    g.up(0);
    for (int frame = 5; frame >= 1; --frame) {
        EXPECT_EQ(handle->frame(), std::max(1, frame)) << "stepping back";
        g.wait(20);
    }
    EXPECT_EQ(handle->frame(), 1);
    g.wait(300);
    EXPECT_EQ(handle->frame(), 1);
    EXPECT_DOUBLE_EQ(handle->x - g.part("bolt")->x, offset);
}

// A "fixed" handle drawn as a sprite keeps its frame through the stroke.
TEST(SwingHandle, AFixedHandleKeepsItsFrame) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    engine::Sprite* handle = fitSpriteHandle(g, "fixed");
    g.down(0, "cockhandle");
    g.move(0, 200, 0);
    EXPECT_EQ(handle->frame(), 1);
    g.up(0);
    EXPECT_EQ(handle->frame(), 1);
}

// ---- the hold-open point ----

// The empty magazine holds the bolt at `stop_x`, also where that lies behind the end of the
// hand's stroke: a bolt cycling on the last shot runs back to it, and a bolt the hand drew to
// the end of its stroke is caught there as it starts home.
TEST(HoldOpenPoint, TheBoltIsHeldAtStopXWhereverItLies) {
    struct Case {
        const char* name;
        double behindEnd;  // stop_x - end_x
    };
    for (const Case& c : {Case{"behind the stroke", 3}, Case{"within the stroke", -2}}) {
        SCOPED_TRACE(c.name);
        GunInHand g("hk416a7");
        ASSERT_TRUE(g.loaded());
        auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        ASSERT_TRUE(t);
        t->stop_x = t->end_x + c.behindEnd;
        const double held = t->stop_x - t->start_x, stroke = t->end_x - t->start_x;
        auto& m = g.h().actions.mechanism;
        gun_test::fireTheLastRound(g, 200);
        EXPECT_EQ(g.status("bolt").text(), "held");
        EXPECT_DOUBLE_EQ(m.boltTravel(), held);

        // Released by the stop, drawn by hand to the end of the stroke and let go: held again.
        g.tap("boltstop");
        g.wait(300);
        ASSERT_EQ(g.status("bolt").text(), "closed");
        g.down(0, "cockhandle");
        g.move(0, 200, 0);
        EXPECT_DOUBLE_EQ(m.boltTravel(), stroke) << "the hand draws it only to end_x";
        g.up(0);
        g.wait(300);
        EXPECT_EQ(g.status("bolt").text(), "held");
        EXPECT_DOUBLE_EQ(m.boltTravel(), held);
    }
}

// ---- the stock on a pipe ----

// A fixed stock given a pipe draws it at its offset, hung as the stock is and behind it; a stock
// given no pipe, or of another kind, has none.
TEST(StockPipe, AFixedStockDrawsItsPipeBehindItAtItsOffset) {
    struct Case {
        const char* type;
        std::optional<double> dx, dy;
        bool pipe;
    };
    for (const Case& c :
         {Case{"fixed", 12, -4, true}, Case{"fixed", 0, 0, true},
          Case{"fixed", std::nullopt, 7, true}, Case{"fixed", std::nullopt, std::nullopt, false},
          Case{"folding", 12, -4, false}}) {
        SCOPED_TRACE(std::string(c.type) + (c.pipe ? " with a pipe" : " without"));
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        host::StockParams p;
        p.gun_id = h.activeGunID;
        p.category = "stock";
        p.type = c.type;
        p.anchorX = 0;
        p.anchorY = 0.5;
        p.x = 600;
        p.y = 300;
        p.stock_sprite_width = 400;
        p.stock_sprite_height = 200;
        p.pipe_offsetX = c.dx;
        p.pipe_offsetY = c.dy;
        h.utools.removeLayoutParts("stock", std::nullopt);
        h.parts.setOwner("stock");
        h.actions.stock.createParts(p);
        h.parts.setOwner("");
        engine::DisplayObject* pipe = g.part("stock_pipe");
        ASSERT_EQ(pipe != nullptr, c.pipe);
        if (!pipe) continue;
        EXPECT_DOUBLE_EQ(pipe->x, 600 + c.dx.value_or(0));
        EXPECT_DOUBLE_EQ(pipe->y, 300 + c.dy.value_or(0));
        EXPECT_DOUBLE_EQ(pipe->anchorX, 0);
        EXPECT_DOUBLE_EQ(pipe->anchorY, 0.5);
        EXPECT_LT(h.gunMain->indexOf(pipe), h.gunMain->indexOf(g.part("stock")));
        // Rebuilding the stock takes the pipe with it.
        h.utools.removeLayoutParts("stock", std::nullopt);
        EXPECT_EQ(g.part("stock_pipe"), nullptr);
    }
}

// ---- the feed-ramp release ----

// On a gun without a mechanism of its own the release only shows its hint.
TEST(RampRelease, WithoutTheGunsOwnMechanismItShowsItsHint) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    h.parts.setOwner("ramprelease");
    auto lever = h.utools.noImageParts(20, 20, {0, 1, 0, 0.01f});
    host::record(*lever).category = "ramprelease";
    lever->onTouch = h.actions.handler("ramprelease", lever.get());
    h.parts.put("ramprelease", lever);
    h.gunMain->insert(lever);
    h.parts.setOwner("");
    g.said();
    EXPECT_FALSE(touch(g.part("ramprelease"), engine::TouchPhase::Began));
    auto said = g.said();
    EXPECT_NE(std::find(said.begin(), said.end(), "hint ramprelease"), said.end());
}

// ---- the bolt head ----

// The head stands closed while the carrier's first 18 units turn it through its ten frames to
// unlock, then rides along 125 ahead of the carrier; home again, it is locked on frame 1.
TEST(BoltHead, TurnsToUnlockOverTheFirstStretchThenRidesWithTheCarrier) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    const double carrier = g.part("bolt")->x;
    h.parts.setOwner("bolthead");
    host::SpriteOptions o;
    o.width = 66;
    o.height = 33;
    o.sprite_num = 10;
    o.loop_count = 1;
    o.rows = 10;
    auto head = h.utools.loadSpriteParts(h.activeGunID, "bolthead", std::nullopt, o);
    head->x = carrier - 107;
    host::PartRecord& rec = host::record(*head);
    rec.id = "bolthead";
    rec.offset_x = -125;
    rec.mech = host::BoltHead{carrier - 107};
    h.parts.put("bolthead", head);
    h.gunMain->insert(head);
    h.parts.setOwner("");
    auto* sprite = dynamic_cast<engine::Sprite*>(g.part("bolthead"));
    ASSERT_TRUE(sprite);

    struct Step {
        double travel;
        double x;  // from the carrier's closed place
        int frame;
    };
    g.down(0, "cockhandle");
    double at = 0;
    for (const Step& s : {Step{9, -107, 6}, Step{18, -107, 10}, Step{60, -65, 10},
                          Step{18, -107, 10}, Step{4, -107, 3}, Step{60, -65, 10}}) {
        g.move(0, s.travel - at, 0, 3);
        at = s.travel;
        SCOPED_TRACE("carrier " + std::to_string(s.travel) + " back");
        ASSERT_NEAR(h.actions.mechanism.boltTravel(), s.travel, 1e-9);
        EXPECT_NEAR(sprite->x - carrier, s.x, 1e-9);
        EXPECT_EQ(sprite->frame(), s.frame);
    }
    g.up(0);
    g.wait(400);
    ASSERT_EQ(g.status("bolt").text(), "closed");
    EXPECT_NEAR(sprite->x - carrier, -107, 1e-9);
    EXPECT_EQ(sprite->frame(), 1);
}

}  // namespace shotgun_parts_test
