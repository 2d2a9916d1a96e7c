// What the push-selector rifles ask of the shared mechanism, each fitted to a rifle that has
// landed (the ak47): the separate safeties of two frames and of a turning lever beside the
// push knob, the barrel group that rides back with the bolt carrying its front sight, the bolt
// that closes fast after a pull's first shot, the drum rear sight cut from the category's own
// sheet, the near image with a shadow picture of its own, and a category that is data alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "layouts/module.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/near_image.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/safety_lever.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_hand.hpp"

namespace push_selector_host_test {

namespace {

using gun_test::GunInHand;

// How large the gun is drawn: a touch's travel on screen is this many times its travel in the
// gun's own units.
double gunScale(GunInHand& g) {
    engine::Transform t = g.h().gunGlobal->contentTransform();
    return std::sqrt(std::abs(t.a * t.d - t.b * t.c));
}

// A touch on the part's own handler, `dy` (gun units) from where it began.
bool touch(GunInHand& g, engine::DisplayObject* part, engine::TouchPhase phase, double dx = 0,
           double dy = 0) {
    engine::TouchEvent e;
    e.phase = phase;
    e.xStart = e.x = 500;
    e.yStart = e.y = 300;
    e.x += dx * gunScale(g);
    e.y += dy * gunScale(g);
    return part->onTouch(e);
}

// The lever turned by a finger put down on it, dragged `dy` in steps, and lifted.
void turnLever(GunInHand& g, engine::DisplayObject* lever, double dy) {
    touch(g, lever, engine::TouchPhase::Began);
    for (int i = 1; i <= 5; ++i) touch(g, lever, engine::TouchPhase::Moved, 0, dy * i / 5);
    touch(g, lever, engine::TouchPhase::Ended, 0, dy);
}

int clicks(GunInHand& g) {
    auto played = g.played();
    return int(std::count_if(played.begin(), played.end(), [](const std::string& p) {
        return p.find("gun_click2") != std::string::npos;
    }));
}

bool saidNotice(GunInHand& g, const std::string& id) {
    auto said = g.said();
    return std::find(said.begin(), said.end(), "notice " + id) != said.end();
}

// The kinds of separate safety, built as their layouts build them: the knob, the two-frame
// button (position 1 fires, 2 is safe) and the lever (position 1 safe at 0, 2 fires at -20),
// each started off safe.
enum class Kind { Knob, Button, Lever };

const char* kindName(Kind k) {
    return k == Kind::Knob ? "push" : k == Kind::Button ? "pushsprite" : "rotate";
}

host::PushSafety leverSafety() {
    host::PushSafety s;
    s.positions = {layouts::leverPosition(true, 2, 0, true),
                   layouts::leverPosition(false, 1, -20, true)};
    s.move_speed = 1;
    s.lock_degree = 11;
    s.isDegreeReverse = true;
    s.denyCockedFull = s.denyCockedHalf = s.denyBoltReady = false;
    return s;
}

// The safety fitted in place of whatever the rifle has; `rotation`, where given, is the angle a
// rebuild hands the lever, and `status` the safetyNo the branch wrote.
engine::DisplayObject* fitSafety(GunInHand& g, Kind kind, std::optional<double> rotation = {},
                                 std::optional<int> status = {}) {
    auto& h = g.h();
    h.utools.removeLayoutParts("safety", std::nullopt);
    h.parts.setOwner("safety");
    engine::ObjectPtr part;
    host::PushSafety mech;
    if (kind == Kind::Button) {
        part = h.utools.loadSpriteParts("ak47", "safety", std::nullopt,
                                        layouts::frameStrip(44, 44, 1, 2, "pushsprite", 100));
        mech.positions = {{false, 2}, {true, 1}};
    } else {
        part = h.utools.noImageParts(60, 20, {0, 1, 0, 0.01f});
        mech = kind == Kind::Knob ? host::PushSafety{{{false, 2, 1, 1}, {true, 1, 0.9, 0.9}}}
                                  : leverSafety();
    }
    part->x = h.Screen.CENTER_X + 133;
    part->y = h.Screen.CENTER_Y - 75;
    host::PartRecord& rec = host::record(*part);
    rec.category = "safety";
    rec.id = "safety";
    rec.type = kindName(kind);
    rec.mech = mech;
    const bool lever = kind == Kind::Lever;
    if (lever) {
        part->anchorX = 0.86;
        part->anchorY = 0.72;
    }
    part->onTouch = h.actions.handler(lever ? "safety_rotate" : "safety", part.get());
    h.setGunStatus("safetyNo", status.value_or(lever ? 2 : 1));
    if (lever) part->rotation = -20;
    if (rotation) part->rotation = *rotation;
    h.parts.put("safety", part);
    h.actions.safety.set_status();
    h.gunMain->insert(part);
    h.parts.setOwner("");
    return h.parts.get("safety");
}

// The rifle's selector on its first position that fires `fireNum` a pull (made so where it has
// none), its status settled.
void fireSelector(GunInHand& g, int fireNum = 1) {
    auto* sel = host::recordOf<host::Selector>(g.part("selector"));
    ASSERT_TRUE(sel);
    for (size_t i = 0; i < sel->positions.size(); ++i) {
        host::SelectorPosition& p = sel->positions[i];
        if (p.is_safety) continue;
        p.fire_num = fireNum;
        p.mode = fireNum >= 999 ? "full" : fireNum > 1 ? "burst" : "single";
        g.part("selector")->rotation = p.degree;
        g.h().setGunStatus("selectedNo", int(i + 1));
        g.h().actions.selector.set_status();
        return;
    }
    FAIL() << "no position off safe";
}

// Rounds in the magazine and one chambered by the hand.
void loadAndChamber(GunInHand& g, int rounds) {
    g.h().actions.mechanism.setMagazineRounds(rounds);
    g.drag("cockhandle", 200);
    g.wait(300);
    ASSERT_EQ(g.status("chamber").text(), "round");
}

// Whether the safety's drawing shows its safe position: the knob's smaller scale, the
// button's second frame, the lever's angle of 0.
bool drawnSafe(Kind kind, engine::DisplayObject* part) {
    if (kind == Kind::Knob) return part->xScale < 1;
    if (kind == Kind::Button) return dynamic_cast<engine::Sprite*>(part)->frame() == 2;
    return std::abs(part->rotation) < 1e-9;
}

// The safety moved onto its other position as the hand moves it.
void flip(GunInHand& g, Kind kind, engine::DisplayObject* part) {
    if (kind == Kind::Lever)
        turnLever(g, part, drawnSafe(kind, part) ? 20 : -20);
    else
        touch(g, part, engine::TouchPhase::Began);
}

}  // namespace

// ---- the separate safety ----

// Each kind goes on and off under the hand with one click each way, its drawing and the status
// agreeing; on safe a pull fires nothing and says why, off safe it fires.
TEST(SeparateSafety, EveryKindBlocksTheShotUntilTakenOffSafe) {
    for (Kind kind : {Kind::Knob, Kind::Button, Kind::Lever}) {
        SCOPED_TRACE(kindName(kind));
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        fireSelector(g);
        engine::DisplayObject* safety = fitSafety(g, kind);
        const int offNo = kind == Kind::Lever ? 2 : 1, onNo = kind == Kind::Lever ? 1 : 2;
        ASSERT_EQ(g.status("safetyNo").integer(), offNo);
        ASSERT_FALSE(drawnSafe(kind, safety));
        loadAndChamber(g, 5);

        g.played();
        flip(g, kind, safety);
        EXPECT_EQ(clicks(g), 1);
        EXPECT_EQ(g.status("safetyNo").integer(), onNo);
        EXPECT_TRUE(drawnSafe(kind, safety));
        EXPECT_TRUE(g.status("isSafety").isTrue());
        g.said();
        g.tap("trigger");
        g.wait(300);
        EXPECT_EQ(g.status("firedRounds").integer(), 0);
        EXPECT_TRUE(saidNotice(g, "safe"));

        flip(g, kind, safety);
        EXPECT_EQ(clicks(g), 1);
        EXPECT_EQ(g.status("safetyNo").integer(), offNo);
        EXPECT_FALSE(drawnSafe(kind, safety));
        EXPECT_FALSE(g.status("isSafety").isTrue());
        g.tap("trigger");
        g.wait(300);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
    }
}

// The selector on safe keeps the gun safe whichever way the separate safety stands: a shot
// needs both off safe.
TEST(SeparateSafety, TheSelectorOnSafeHoldsWhateverTheSafetySays) {
    for (Kind kind : {Kind::Button, Kind::Lever}) {
        SCOPED_TRACE(kindName(kind));
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* safety = fitSafety(g, kind);
        auto* sel = host::recordOf<host::Selector>(g.part("selector"));
        ASSERT_TRUE(sel);
        int safeNo = 0;
        for (size_t i = 0; i < sel->positions.size(); ++i)
            if (sel->positions[i].is_safety) safeNo = int(i + 1);
        ASSERT_GT(safeNo, 0);
        g.part("selector")->rotation = sel->positions[size_t(safeNo - 1)].degree;
        g.h().setGunStatus("selectedNo", safeNo);
        g.h().actions.selector.set_status();
        for (int turn = 0; turn < 2; ++turn) {
            SCOPED_TRACE(turn);
            EXPECT_TRUE(g.status("isSafety").isTrue());
            flip(g, kind, safety);
        }
        EXPECT_TRUE(g.status("isSafety").isTrue());
    }
}

// A safety built again draws what its status says, or says what it is drawn at: the button
// shows the frame of the position `safetyNo` names, and the lever handed a rotation is in the
// position nearest that angle, whatever the branch wrote.
TEST(SeparateSafety, ARebuiltSafetyAndItsStatusAgree) {
    struct Case {
        Kind kind;
        std::optional<double> rotation;
        int written;
        int settled;
        bool safe;
    };
    const std::vector<Case> cases = {
        {Kind::Button, std::nullopt, 1, 1, false}, {Kind::Button, std::nullopt, 2, 2, true},
        {Kind::Button, std::nullopt, 7, 1, false}, {Kind::Knob, std::nullopt, 2, 2, true},
        {Kind::Lever, std::nullopt, 2, 2, false},  {Kind::Lever, 15.0, 2, 1, true},
        {Kind::Lever, -18.0, 1, 2, false},         {Kind::Lever, -10.0, 1, 1, true},
        {Kind::Lever, -10.0, 2, 2, false},         {Kind::Lever, 0.0, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " written " + std::to_string(c.written) +
                     " turned " + (c.rotation ? std::to_string(*c.rotation) : "as built"));
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        fireSelector(g);
        engine::DisplayObject* safety = fitSafety(g, c.kind, c.rotation, c.written);
        EXPECT_EQ(g.status("safetyNo").integer(), c.settled);
        EXPECT_EQ(g.status("isSafety").isTrue(), c.safe);
        if (c.kind == Kind::Lever)
            EXPECT_DOUBLE_EQ(safety->rotation, c.rotation.value_or(-20));
        else
            EXPECT_EQ(drawnSafe(c.kind, safety), c.safe);
    }
}

// The lever follows the finger a degree a unit (down to smaller angles), never past its ends;
// let go, it locks into the other position once turned 11 degrees and springs back short of
// that. A tap takes it across.
TEST(SeparateSafety, TheLeverLocksOnlyOnceTurnedItsLockAngle) {
    struct Case {
        int from;        // 1 safe (0), 2 fire (-20)
        double dy;       // drag, down positive
        double midDrag;  // the angle while held
        int settled;
    };
    const std::vector<Case> cases = {
        {2, -15, -5, 1}, {2, -11, -9, 1}, {2, -8, -12, 2}, {2, 30, -20, 2},
        {1, 12, -12, 2}, {1, 10, -10, 1}, {1, 40, -20, 2}, {1, -10, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " dragged " + std::to_string(c.dy));
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        fireSelector(g);
        engine::DisplayObject* lever =
            fitSafety(g, Kind::Lever, c.from == 1 ? std::optional<double>(0) : std::nullopt);
        ASSERT_EQ(g.status("safetyNo").integer(), c.from);
        touch(g, lever, engine::TouchPhase::Began);
        touch(g, lever, engine::TouchPhase::Moved, 0, c.dy);
        EXPECT_NEAR(lever->rotation, c.midDrag, 1e-9);
        // Held between positions, the status is still the one it left.
        EXPECT_EQ(g.status("safetyNo").integer(), c.from);
        touch(g, lever, engine::TouchPhase::Ended, 0, c.dy);
        EXPECT_EQ(g.status("safetyNo").integer(), c.settled);
        EXPECT_DOUBLE_EQ(lever->rotation, c.settled == 1 ? 0 : -20);
    }
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* lever = fitSafety(g, Kind::Lever);
    for (int expected : {1, 2, 1}) {
        touch(g, lever, engine::TouchPhase::Began);
        touch(g, lever, engine::TouchPhase::Ended, 1, 1);
        EXPECT_EQ(g.status("safetyNo").integer(), expected);
    }
}

// A lever that needs the bolt home goes onto safe only with it home, says why otherwise and
// springs back; off safe it always goes.
TEST(SeparateSafety, TheLeverRefusesSafeWhereItsDenyFlagSays) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    fireSelector(g);
    engine::DisplayObject* lever = fitSafety(g, Kind::Lever);
    host::recordOf<host::PushSafety>(lever)->denyBoltReady = true;
    g.down(0, "cockhandle");
    g.move(0, 60, 0);
    ASSERT_GT(g.h().actions.mechanism.boltTravel(), 0);
    g.said();
    turnLever(g, lever, -20);
    EXPECT_TRUE(saidNotice(g, "safety_bolt_open"));
    EXPECT_EQ(g.status("safetyNo").integer(), 2);
    EXPECT_DOUBLE_EQ(lever->rotation, -20);
    g.up(0);
    g.wait(300);
    turnLever(g, lever, -20);
    EXPECT_EQ(g.status("safetyNo").integer(), 1);
    g.down(0, "cockhandle");
    g.move(0, 60, 0);
    turnLever(g, lever, 20);
    EXPECT_EQ(g.status("safetyNo").integer(), 2);
    g.up(0);
}

// The lever's branch stands it at the angle of the position the gun is in (a new gun at its
// start position, fire at -20), or at the rotation the request hands it, and the status follows
// the lever as drawn.
TEST(SeparateSafety, TheLeverBranchStandsItAtItsPositionOrTheGivenRotation) {
    struct Case {
        std::optional<int> standing;  // the gun's safetyNo before the build
        std::optional<double> rotation;
        double drawn;
        int settled;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, -20, 2},
        {std::nullopt, 15.0, 15, 1},
        {1, std::nullopt, 0, 1},
        {2, std::nullopt, -20, 2},
        {5, std::nullopt, -20, 2},
        {2, -10.0, -10, 2},
        {1, -10.0, -10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("standing " + (c.standing ? std::to_string(*c.standing) : "none") +
                     ", turned " + (c.rotation ? std::to_string(*c.rotation) : "as built"));
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        fireSelector(g);
        layouts::GunLayout l = layouts::findGun("ak47")->layout();
        layouts::PartSpec spec = layouts::partAt("safety", 133, -75);
        spec.anchor = engine::Point{0.86, 0.72};
        spec.id = "safety";
        spec.type = "rotate";
        spec.touch = "safety_rotate";
        spec.mech = leverSafety();
        l.branches["safety"] = layouts::safetyLeverBranch(spec, 2);
        layouts::LayoutModule m(h, l);
        if (c.standing) h.setGunStatus("safetyNo", *c.standing);
        host::Request r = h.custom.requestFor("safety");
        r.rotation = c.rotation;
        m.generateParts(r);
        engine::DisplayObject* lever = g.part("safety");
        ASSERT_TRUE(lever);
        EXPECT_DOUBLE_EQ(lever->rotation, c.drawn);
        EXPECT_EQ(g.status("safetyNo").integer(), c.settled);
        EXPECT_EQ(g.status("isSafety").isTrue(), c.settled == 1);
    }
}

// ---- the barrel group riding with the bolt ----

// The ak47's barrel group made to ride with the bolt as the an94's does (window 50, share 0.8,
// no tilt) with a front sight built into the group: over the window the group slides back 0.8
// of the bolt's travel, stands 40 back while the bolt runs on, comes home with it, never turns;
// the front sight and its shadow go with it.
TEST(BarrelRidingWithBolt, SlidesBackOverTheWindowAndComesHomeWithTheBolt) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    fireSelector(g);
    auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_TRUE(t);
    t->barrel_start_x = t->start_x;
    t->barrel_end_x = t->start_x + 50;
    t->barrel_action_per = 0.8;
    t->barrel_start_degree = t->barrel_end_degree = 0;
    host::GroupMotion motion;
    motion.is_move = true;
    motion.start_x = h.barrelGroup->x;
    motion.start_y = h.barrelGroup->y;
    host::record(*h.barrelGroup).mech = motion;
    const double restX = h.barrelGroup->x, restY = h.barrelGroup->y;

    const layouts::GunLayout layout = layouts::findGun("ak47")->layout();
    const std::vector<host::DefaultPart> none;
    layouts::Build b{h, layout, none};
    host::Request r = h.custom.requestFor("frontsight");
    h.utools.removeLayoutParts("frontsight", std::nullopt);
    h.parts.setOwner("frontsight");
    layouts::PartSpec sight =
        layouts::framePart("frontsight", -452, -124, layouts::Finish::ShadowOnly);
    sight.container = "barrelGroup";
    sight.shadowContainer = "barrelShadowGroup";
    sight.isBody = false;
    engine::DisplayObject* front = layouts::buildPart(b, r, sight);
    h.parts.setOwner("");
    ASSERT_EQ(front->parent(), h.barrelGroup.get());
    ASSERT_EQ(h.parts.get("frontsight_shadow")->parent(), h.barrelShadowGroup.get());
    // Where the front sight stands among the gun's parts (the gun itself leans under the hand).
    auto frontX = [&] {
        return h.barrelGroup->localTransform()
            .apply(front->localTransform().apply(front->localBounds()))
            .xMin;
    };
    const double frontRest = frontX();

    struct Step {
        double drag;  // further, by the hand
        double back;  // the barrel group behind its rest
    };
    // Nothing to feed: eased home by the hand, the bolt comes all the way.
    g.h().actions.mechanism.setMagazineRounds(0);
    g.down(0, "cockhandle");
    for (const Step& s : {Step{30, 24}, Step{20, 40}, Step{30, 40}, Step{-70, 8}}) {
        SCOPED_TRACE("dragged on " + std::to_string(s.drag));
        g.move(0, s.drag, 0);
        EXPECT_NEAR(g.status("barrelX").number(), s.back, 1e-6);
        EXPECT_NEAR(h.barrelGroup->x - restX, s.back, 1e-6);
        EXPECT_NEAR(h.barrelShadowGroup->x - restX, s.back, 1e-6);
        EXPECT_DOUBLE_EQ(h.barrelGroup->y, restY);
        EXPECT_DOUBLE_EQ(h.barrelGroup->rotation, 0);
        EXPECT_NEAR(frontX() - frontRest, s.back, 1e-6);
    }
    g.move(0, 100, 0);
    g.up(0);
    g.wait(400);
    EXPECT_NEAR(g.status("barrelX").number(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(h.barrelGroup->x, restX);

    // A shot's cycle takes it back and brings it home the same way.
    loadAndChamber(g, 3);
    double furthest = 0;
    g.down(0, "trigger");
    for (int i = 0; i < 12; ++i) {
        g.wait(1000.0 / 60);
        furthest = std::max(furthest, g.status("barrelX").number());
        EXPECT_DOUBLE_EQ(h.barrelGroup->rotation, 0);
    }
    g.up(0);
    g.wait(300);
    EXPECT_GE(g.status("firedRounds").integer(), 1);
    EXPECT_NEAR(furthest, 40, 1e-6);
    EXPECT_DOUBLE_EQ(h.barrelGroup->x, restX);
}

// ---- two closing speeds ----

namespace {

// The frames between the shots of one held pull of `rounds` rounds.
std::vector<int> shotGaps(GunInHand& g, int rounds) {
    std::vector<int> gaps;
    g.down(0, "trigger");
    int last = -1;
    for (int frame = 0; frame < 200 && int(gaps.size()) < rounds - 1; ++frame) {
        const int before = g.status("firedRounds").integer();
        g.wait(1000.0 / 60);
        if (g.status("firedRounds").integer() == before) continue;
        if (last >= 0) gaps.push_back(frame - last);
        last = frame;
    }
    g.up(0);
    g.wait(300);
    return gaps;
}

}  // namespace

// A bolt with the two speeds closes fast after a pull's first shot, so the second round follows
// sooner than the later ones; a bolt without them fires evenly. The fast speed is in force
// while that close runs and the normal one again once the bolt is home.
TEST(TwoClosingSpeeds, ThePullsSecondRoundFollowsTheFirstSooner) {
    for (bool two : {true, false}) {
        SCOPED_TRACE(two ? "two speeds" : "one speed");
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        fireSelector(g, 999);
        auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        ASSERT_TRUE(t);
        if (two) {
            t->close_normal_speed = 60;
            t->close_fast_speed = 1;
            t->close_speed = 60;
        }
        loadAndChamber(g, 10);
        std::vector<int> gaps = shotGaps(g, 4);
        ASSERT_EQ(gaps.size(), 3u);
        EXPECT_EQ(gaps[1], gaps[2]);
        if (two) {
            EXPECT_LT(gaps[0], gaps[1]);
            EXPECT_DOUBLE_EQ(t->close_speed, 60);
        } else {
            EXPECT_EQ(gaps[0], gaps[1]);
        }
    }
}

// On a burst of two the pair is the whole pull, the second close at the normal speed; the
// hand's stroke afterwards closes at the normal speed.
TEST(TwoClosingSpeeds, TheBurstOfTwoFiresThePairAndTheHandClosesNormally) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    fireSelector(g, 2);
    auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    t->close_normal_speed = 60;
    t->close_fast_speed = 1;
    t->close_speed = 60;
    loadAndChamber(g, 10);
    g.down(0, "trigger");
    bool fastSeen = false;
    for (int i = 0; i < 60; ++i) {
        g.wait(1000.0 / 60);
        fastSeen = fastSeen || t->close_speed == 1;
    }
    g.up(0);
    g.wait(300);
    EXPECT_TRUE(fastSeen);
    EXPECT_EQ(g.status("firedRounds").integer(), 2);
    EXPECT_DOUBLE_EQ(t->close_speed, 60);
    EXPECT_EQ(g.status("chamber").text(), "round");
    g.down(0, "cockhandle");
    g.move(0, 200, 0);
    EXPECT_DOUBLE_EQ(t->close_speed, 60);
    g.up(0);
    g.wait(300);
    EXPECT_EQ(g.h().actions.mechanism.boltTravel(), 0);
}

// ---- the drum rear sight ----

namespace {

layouts::PartSpec drumSight() {
    layouts::PartSpec s = layouts::partAt("rearsight", 205, -132);
    s.sprite = layouts::frameStrip(50, 35, 8, 5, "rearsight_rotate", 200);
    s.sprite->sequence[0].loopCount = 0;
    s.spriteOfCategory = true;
    s.type = "an94sprite";
    s.touch = "rearsight";
    return s;
}

engine::Sprite* buildDrum(GunInHand& g, const std::optional<std::string>& partsId) {
    auto& h = g.h();
    h.utools.removeLayoutParts("rearsight", std::nullopt);
    h.parts.setOwner("rearsight");
    const layouts::GunLayout layout = layouts::findGun("ak47")->layout();
    const std::vector<host::DefaultPart> none;
    layouts::Build b{h, layout, none};
    host::Request r = h.custom.requestFor("rearsight");
    r.parts_id = partsId;
    auto* drum = dynamic_cast<engine::Sprite*>(layouts::buildPart(b, r, drumSight()));
    h.parts.setOwner("");
    return drum;
}

}  // namespace

// Built with any part, the drum is cut from the category's own sheet, 40 frames of 50 by 35,
// and keeps the fitted part's id.
TEST(DrumRearSight, IsCutFromTheCategorysSheetWhateverPartIsFitted) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto own = g.h().utools.loadSpriteParts("ak47", "rearsight", std::nullopt, *drumSight().sprite);
    for (std::optional<std::string> id :
         {std::optional<std::string>(), std::optional<std::string>("rearsight02")}) {
        SCOPED_TRACE(id.value_or("default"));
        engine::Sprite* drum = buildDrum(g, id);
        ASSERT_TRUE(drum);
        EXPECT_EQ(drum->texture(), own->texture());
        EXPECT_EQ(drum->length(), 40);
        EXPECT_DOUBLE_EQ(drum->width(), 50);
        EXPECT_DOUBLE_EQ(drum->height(), 35);
        EXPECT_EQ(host::findRecord(drum)->parts_id, id);
    }
}

// Each tap turns the drum on a frame with a click, round from the last to the first, and
// rearSightNo says which; built anew it shows its first frame and the status follows.
TEST(DrumRearSight, EachTapTurnsTheDrumOnAFrame) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    engine::Sprite* drum = buildDrum(g, std::nullopt);
    g.wait(20);
    EXPECT_EQ(g.status("rearSightNo").integer(), 1);
    for (int tap = 1; tap <= 41; ++tap) {
        g.played();
        touch(g, drum, engine::TouchPhase::Began);
        touch(g, drum, engine::TouchPhase::Ended);
        const int expected = tap % 40 + 1;
        ASSERT_EQ(drum->frame(), expected) << "tap " << tap;
        EXPECT_EQ(g.status("rearSightNo").integer(), expected);
        EXPECT_EQ(clicks(g), 1);
    }
    g.wait(1000);
    EXPECT_EQ(drum->frame(), 2);  // it does not play by itself
    drum = buildDrum(g, std::nullopt);
    g.wait(20);
    EXPECT_EQ(drum->frame(), 1);
    EXPECT_EQ(g.status("rearSightNo").integer(), 1);
}

// ---- the near image's own shadow ----

// The lower receiver with its near image 80 left of and 56 above it and the near image's shadow
// picture 3 below that, all three in the parts layer; without their art the near image and its
// shadow (the near image's size) draw nothing, and a refit leaves one of each.
TEST(NearShadow, StandsBelowTheNearImageInThePartsLayer) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    layouts::GunLayout l = layouts::findGun("ak47")->layout();
    l.branches["receiverlower"] = layouts::upperWithNearBranch(
        layouts::framePart("receiverlower", 48, -75, layouts::Finish::OptionThenShadow),
        layouts::NearImage{-80, -56, 3.0});
    layouts::LayoutModule m(h, l);
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build ? "refitted" : "built");
        host::Request r = h.custom.requestFor("receiverlower");
        r.is_replace = build > 0;
        m.generateParts(r);
        engine::DisplayObject* lower = g.part("receiverlower");
        engine::DisplayObject* near = g.part("receiverlower_near");
        auto* shadow = dynamic_cast<engine::Image*>(g.part("receiverlower_near_shadow"));
        ASSERT_TRUE(lower && near && shadow);
        EXPECT_DOUBLE_EQ(near->x, lower->x - 80);
        EXPECT_DOUBLE_EQ(near->y, lower->y - 56);
        EXPECT_DOUBLE_EQ(shadow->x, near->x);
        EXPECT_DOUBLE_EQ(shadow->y, near->y + 3);
        EXPECT_EQ(near->parent(), h.gunMain.get());
        EXPECT_EQ(shadow->parent(), h.gunMain.get());
        EXPECT_EQ(g.part("receiverlower_shadow")->parent(), h.gunShadow.get());
        EXPECT_DOUBLE_EQ(shadow->width(), near->width());
        EXPECT_DOUBLE_EQ(shadow->height(), near->height());
        for (const engine::Image* piece : {dynamic_cast<engine::Image*>(near), shadow}) {
            ASSERT_TRUE(piece && piece->texture());
            EXPECT_EQ(gun_test::paintedPixels(*piece->texture()), 0);
        }
        const auto& kids = h.gunMain->children();
        EXPECT_EQ(std::count(kids.begin(), kids.end(), shadow->shared_from_this()), 1);
        int shadows = 0;
        for (const auto& kid : kids)
            if (auto* img = dynamic_cast<engine::Image*>(kid.get()))
                shadows += img->width() == shadow->width() && img->tint.a == shadow->tint.a &&
                           img->x == shadow->x && img->y == shadow->y;
        EXPECT_EQ(shadows, 1);
    }
}

// ---- a category that is data alone ----

// A category the host has no code for (the stock release lever) is built, filed and taken
// away on a refit like any other.
TEST(CategoryAsData, AStockReleaseLeverNeedsNothingOfTheHost) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    layouts::GunLayout l = layouts::findGun("ak47")->layout();
    l.branches["stockreleaselever"] = [](layouts::Build& b, host::Request& r) {
        layouts::buildPart(
            b, r,
            layouts::framePart(
                "stockreleaselever", 286, -56, layouts::Finish::Neither,
                layouts::partInfo("ストックリリースレバー", "Stock release lever", 0, -50, true)));
    };
    layouts::LayoutModule m(h, l);
    for (int build = 0; build < 2; ++build) {
        host::Request r = h.custom.requestFor("stockreleaselever");
        r.is_replace = build > 0;
        m.generateParts(r);
        engine::DisplayObject* lever = g.part("stockreleaselever");
        ASSERT_TRUE(lever);
        EXPECT_DOUBLE_EQ(lever->x, h.Screen.CENTER_X + 286);
        EXPECT_EQ(host::findRecord(lever)->category, "stockreleaselever");
        ASSERT_TRUE(h.partsInfo.count("stockreleaselever"));
        EXPECT_EQ(h.partsInfo.at("stockreleaselever").name_en, "Stock release lever");
        EXPECT_EQ(h.parts.namesOf("stockreleaselever").size(), 1u);
    }
}

}  // namespace push_selector_host_test
