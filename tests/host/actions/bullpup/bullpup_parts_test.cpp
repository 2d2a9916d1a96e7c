// The pieces the bullpup rifles add to the shared mechanism, each fitted to a rifle that has
// landed (the ak47, its branches swapped for the bullpup ones): the trigger that slides back
// through two fire stops, the selector disc drawn by frames, and the burst selector that says
// how a pull on full fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/sprite.hpp"
#include "layouts/module.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "tests/gun_hand.hpp"
#include "tests/gun_ready.hpp"

namespace bullpup_parts_test {

namespace {

using gun_test::GunInHand;

host::SelectorPosition framePosition(int frame, int margin, bool safe, int fireNum,
                                     std::optional<std::string> mode) {
    host::SelectorPosition p;
    p.sprite_no = frame;
    p.sprite_margin = margin;
    p.is_safety = safe;
    p.fire_num = fireNum;
    p.mode = std::move(mode);
    return p;
}

// The stops of the sliding trigger, from its rest place.
constexpr double kLock = 1, kReady = 2, kFire = 8, kFire2 = 13, kEnd = 15;

// The ak47 rebuilt with a bullpup's trigger, selector disc and burst selector. The disc shows
// safe, single and full on frames 1, 10 and 20 of 20 (margins 5); the burst lever burst (3)
// and full on frames 1 and 20 of 20.
struct BullpupAk {
    GunInHand g{"ak47"};
    std::unique_ptr<layouts::LayoutModule> m;
    double restX = 0, restY = 0;

    BullpupAk() {
        EXPECT_TRUE(g.loaded());
        host::Host& h = g.h();
        const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
        layouts::GunLayout l = layouts::findGun("ak47")->layout();

        engine::DisplayObject* trigger = g.part("trigger");
        layouts::TriggerSpec t;
        t.at = {trigger->x - cx, trigger->y - cy, std::nullopt};
        t.marker = {t.at.dx, t.at.dy};
        t.type = "slide";
        t.group.fire_step = true;
        t.group.hammer_unlink_is_safety = true;
        t.group.lock_x = kLock;
        t.group.ready_x = kReady;
        t.group.fire_x = kFire;
        t.group.fire2_x = kFire2;
        t.group.end_x = kEnd;
        l.branches["trigger"] = layouts::triggerBranch(t);

        engine::DisplayObject* lever = g.part("selector");
        layouts::SelectorSpec s;
        s.at = {lever->x - cx, lever->y - cy, std::nullopt};
        s.type = "sprite";
        s.sprite = layouts::frameStrip(80, 30, 1, 20, "selector", 100);
        s.selector.positions = {framePosition(1, 5, true, 0, std::nullopt),
                                framePosition(10, 5, false, 1, "single"),
                                framePosition(20, 5, false, 999, "full")};
        s.startNo = 3;
        l.branches["selector"] = layouts::selectorBranch(s);

        l.branches["burstselector"] = [](layouts::Build& b, host::Request& r) {
            auto lever = b.host.utools.loadSpriteParts(
                r.gun_id, r.category, r.parts_id,
                layouts::frameStrip(80, 40, 1, 20, "burstselector", 100));
            host::PartRecord& rec = layouts::fileRecord(*lever, r);
            rec.id = "burstselector";
            rec.type = "sprite";
            lever->x = b.cx() + 250;
            lever->y = b.cy() + 200;
            host::Selector sel;
            sel.is_sprite = true;
            sel.positions = {framePosition(1, 5, false, 3, "burst"),
                             framePosition(20, 5, false, 999, "full")};
            rec.mech = sel;
            b.host.setGunStatus("selectedBurstNo", 2);
            lever->setFrame(r.frame ? *r.frame : 20);
            lever->onTouch = b.host.actions.handler("burstselector", lever.get());
            b.host.parts.put("burstselector", lever);
            b.host.actions.burstselector.set_status();
            b.host.gunMain->insert(lever);
        };
        m = std::make_unique<layouts::LayoutModule>(h, l);
        for (const char* category : {"trigger", "selector", "burstselector"}) rebuild(category);
        g.wait(100);
        restX = h.triggerGroup->x;
        restY = h.triggerGroup->y;
    }
    host::Host& h() { return g.h(); }
    void rebuild(const std::string& category, std::optional<int> frame = std::nullopt) {
        host::Request r = h().custom.requestFor(category);
        r.is_replace = true;
        r.frame = frame;
        m->generateParts(r);
    }
    engine::Sprite* sprite(const std::string& name) {
        return dynamic_cast<engine::Sprite*>(g.part(name));
    }
    // The lever shown on the position's frame and its status settled, as a rebuild leaves it.
    void setLever(const std::string& name, int frame) {
        sprite(name)->setFrame(frame);
        if (name == "selector")
            h().actions.selector.set_status();
        else
            h().actions.burstselector.set_status();
    }
    // A round chambered behind a cocked hammer and ten in the magazine.
    void load() {
        h().actions.mechanism.setMagazineRounds(10);
        h().setGunStatus("chamber", "round");
        h().setGunStatus("hammer", "cocked");
        g.wait(50);
    }
    long fired() { return g.status("firedRounds").integer(); }
};

// The fire control's outcome from a pull held a second: the trigger drawn by a drag of `drag`
// units (30 for the whole travel; 0: pressed where it lies, which runs the whole travel),
// taken up at once so the press does not draw it first.
long roundsFromAPull(BullpupAk& b, double drag) {
    b.load();
    long before = b.fired();
    b.g.down(1, "trigger");
    if (drag > 0) b.g.move(1, drag, 0, 2);
    b.g.wait(2000);
    long n = b.fired() - before;
    b.g.up(1);
    b.g.wait(300);
    return n;
}

}  // namespace

// ---- the sliding trigger ----

// The branch files the stops as x positions from the group's rest place.
TEST(SlidingTrigger, StopsStandBehindTheRestPlace) {
    BullpupAk b;
    const auto* t = host::recordOf<host::TriggerGroup>(b.h().triggerGroup.get());
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->start_x && t->lock_x && t->ready_x && t->fire_x && t->fire2_x && t->end_x);
    EXPECT_DOUBLE_EQ(*t->start_x, b.restX);
    EXPECT_DOUBLE_EQ(*t->lock_x - *t->start_x, kLock);
    EXPECT_DOUBLE_EQ(*t->fire_x - *t->start_x, kFire);
    EXPECT_DOUBLE_EQ(*t->fire2_x - *t->start_x, kFire2);
    EXPECT_DOUBLE_EQ(*t->end_x - *t->start_x, kEnd);
    EXPECT_DOUBLE_EQ(b.g.status("triggerX").number(), b.restX);
}

// A pull slides the group and its shadow twin rearward along x, never turned, never moved in
// y, never past its end; on safe it goes no further than the lock stop.
TEST(SlidingTrigger, SlidesRearwardAlongXAndOnSafeStopsAtTheLock) {
    for (bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "safe" : "full");
        BullpupAk b;
        b.setLever("selector", safe ? 1 : 20);
        auto& group = *b.h().triggerGroup;
        const double turned = group.rotation;
        b.g.down(1, "trigger");
        b.g.move(1, 10, 0);
        b.g.wait(20);
        double partway = group.x;
        if (!safe) {
            EXPECT_GT(partway, b.restX);
            EXPECT_LT(partway, b.restX + kEnd);
        }
        b.g.move(1, 200, 0);
        b.g.wait(20);
        EXPECT_DOUBLE_EQ(group.x, b.restX + (safe ? kLock : kEnd));
        EXPECT_DOUBLE_EQ(b.h().triggerShadowGroup->x, group.x);
        EXPECT_DOUBLE_EQ(group.y, b.restY);
        EXPECT_DOUBLE_EQ(group.rotation, turned);
        EXPECT_DOUBLE_EQ(b.g.status("triggerX").number(), group.x);
        EXPECT_EQ(b.g.status("trigger").text(), safe ? "locked" : "pulled");
        b.g.up(1);
        b.g.wait(100);
        EXPECT_DOUBLE_EQ(group.x, b.restX);
    }
}

// The first stage fires one round whatever the selector says; the second fires as the
// selector says; short of the first stop nothing, and on safe nothing.
TEST(SlidingTrigger, StagesAndSelectorDecideTheRounds) {
    struct Case {
        const char* what;
        int frame;    // the selector disc: 1 safe, 10 single, 20 full
        double drag;  // x = drag / 2
        long rounds;  // -1: on until the magazine is empty (11)
    };
    const Case cases[] = {
        {"full, short of the first stop", 20, 12, 0},
        {"full, first stage", 20, 20, 1},
        {"full, second stage", 20, 40, 11},
        {"full, pressed", 20, 0, 11},
        {"single, second stage", 10, 40, 1},
        {"single, first stage", 10, 20, 1},
        {"safe, pressed", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BullpupAk b;
        b.setLever("selector", c.frame);
        EXPECT_EQ(roundsFromAPull(b, c.drag), c.rounds);
    }
}

// Held at the first stage after its round, the trigger taken on to the second fires on; let
// go, it comes forward of the ready stop and the next pull fires again.
TEST(SlidingTrigger, FirstStageThenOnToTheSecondFiresOn) {
    BullpupAk b;
    b.load();
    b.g.down(1, "trigger");
    b.g.move(1, 20, 0);
    b.g.wait(500);
    EXPECT_EQ(b.fired(), 1);
    b.g.move(1, 20, 0);
    b.g.wait(2000);
    EXPECT_EQ(b.fired(), 11);
    b.g.up(1);
    b.g.wait(300);
    EXPECT_LT(b.h().triggerGroup->x, b.restX + kReady);

    b.load();
    b.setLever("selector", 10);
    b.g.played();
    for (long shot = 12; shot <= 13; ++shot) {
        b.g.tap("trigger");
        b.g.wait(300);
        EXPECT_EQ(b.fired(), shot);
    }
    auto played = b.g.played();
    EXPECT_NE(std::find_if(played.begin(), played.end(),
                           [](const std::string& p) {
                               return p.find("trigger_return") != std::string::npos;
                           }),
              played.end());
}

// ---- the selector disc ----

// A drag runs the disc through its frames; let go it settles on the position whose margin
// holds the frame it reached, showing that position's frame, or springs back short of all.
TEST(SpriteSelector, ADragSettlesOnThePositionItReached) {
    struct Case {
        const char* what;
        int from;  // the frame it starts on
        double dx, dy;
        int no, frame;
    };
    const Case cases[] = {
        {"full to single, leftwards", 20, -40, 0, 2, 10},            // frame 10
        {"full to safe, up", 20, 0, -120, 1, 1},                     // past frame 1: held there
        {"safe to single, within its margin", 1, 28, 0, 2, 10},      // frame 8
        {"safe, short of single's margin", 1, 12, 0, 1, 1},          // frame 4, within safe's
        {"single to full, within full's margin", 10, 24, 0, 3, 20},  // frame 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BullpupAk b;
        b.setLever("selector", c.from);
        b.g.drag("selector", c.dx, c.dy);
        EXPECT_EQ(b.g.status("selectedNo").integer(), c.no);
        EXPECT_EQ(b.sprite("selector")->frame(), c.frame);
        EXPECT_EQ(b.g.status("isSafety").isTrue(), c.no == 1);
        EXPECT_EQ(b.g.status("selectedFireNum").integer(), c.no == 1 ? 0 : c.no == 2 ? 1 : 999);
        EXPECT_DOUBLE_EQ(b.g.part("selector")->rotation, 0);
    }
}

// A frame between two margins belongs to neither: the disc springs back to where it was.
TEST(SpriteSelector, ADragEndingOutsideEveryMarginSpringsBack) {
    BullpupAk b;
    auto* sel = host::recordOf<host::Selector>(b.g.part("selector"));
    ASSERT_NE(sel, nullptr);
    for (auto& p : sel->positions) p.sprite_margin = 2;
    b.setLever("selector", 20);
    b.g.drag("selector", -24);  // frame 14
    EXPECT_EQ(b.g.status("selectedNo").integer(), 3);
    EXPECT_EQ(b.sprite("selector")->frame(), 20);
}

// A tap steps to the next position and round from the last to the first.
TEST(SpriteSelector, ATapStepsRound) {
    BullpupAk b;
    for (int no : {1, 2, 3, 1}) {
        b.g.tap("selector");
        EXPECT_EQ(b.g.status("selectedNo").integer(), no);
        EXPECT_EQ(b.sprite("selector")->frame(), no == 1 ? 1 : no == 2 ? 10 : 20);
    }
}

// Rebuilt, the disc shows the frame asked for, held to its sheet, and its status follows the
// frame it shows; it shows its position's own frame.
TEST(SpriteSelector, RebuiltItFollowsTheFrameItShows) {
    struct Case {
        std::optional<int> frame;
        int no, shown;
    };
    const Case cases[] = {{std::nullopt, 3, 20}, {10, 2, 10}, {7, 2, 10}, {1, 1, 1}, {0, 1, 1},
                          {99, 3, 20},           {-5, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame ? std::to_string(*c.frame) : "no frame");
        BullpupAk b;
        b.g.tap("selector");
        b.rebuild("selector", c.frame);
        EXPECT_EQ(b.g.status("selectedNo").integer(), c.no);
        EXPECT_EQ(b.sprite("selector")->frame(), c.shown);
        EXPECT_EQ(b.g.status("isSafety").isTrue(), c.no == 1);
    }
}

// A reversed disc runs its frames the other way under the finger.
TEST(SpriteSelector, AReversedDiscTurnsTheOtherWay) {
    BullpupAk b;
    host::recordOf<host::Selector>(b.g.part("selector"))->is_reverse = true;
    b.g.drag("selector", 40);
    EXPECT_EQ(b.g.status("selectedNo").integer(), 2);
    EXPECT_EQ(b.sprite("selector")->frame(), 10);
}

// ---- the burst selector ----

// A pull fires nothing on safe, one on single, and on full what the burst lever says: a burst
// of three, or on until the magazine is empty.
TEST(BurstSelector, OnFullThePullFiresWhatTheBurstLeverSays) {
    struct Case {
        int selector, burst;
        long rounds;
    };
    const Case cases[] = {{1, 1, 0}, {1, 20, 0}, {10, 1, 1}, {10, 20, 1}, {20, 1, 3}, {20, 20, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE("selector frame " + std::to_string(c.selector) + ", burst frame " +
                     std::to_string(c.burst));
        BullpupAk b;
        b.setLever("burstselector", c.burst);
        b.setLever("selector", c.selector);
        EXPECT_EQ(b.g.status("selectedBurstNo").integer(), c.burst == 1 ? 1 : 2);
        EXPECT_EQ(roundsFromAPull(b, 0), c.rounds);
    }
}

// Worked by touch the burst lever steps its own position, and the selector on full follows at
// once; a new press fires the next burst.
TEST(BurstSelector, WorkedByTouchItChangesWhatFullFires) {
    BullpupAk b;
    EXPECT_EQ(b.g.status("selectedBurstNo").integer(), 2);
    EXPECT_EQ(b.g.status("selectedFireNum").integer(), 999);
    b.g.tap("burstselector");
    EXPECT_EQ(b.g.status("selectedBurstNo").integer(), 1);
    EXPECT_EQ(b.sprite("burstselector")->frame(), 1);
    EXPECT_EQ(b.g.status("selectedFireNum").integer(), 3);
    EXPECT_EQ(b.g.status("selectedNo").integer(), 3);
    EXPECT_EQ(roundsFromAPull(b, 0), 3);
    EXPECT_EQ(roundsFromAPull(b, 0), 3);
    b.g.drag("burstselector", 80);
    EXPECT_EQ(b.g.status("selectedBurstNo").integer(), 2);
    EXPECT_EQ(b.g.status("selectedFireNum").integer(), 999);
}

// Rebuilt, the burst lever follows the frame it shows, held to its sheet.
TEST(BurstSelector, RebuiltItFollowsTheFrameItShows) {
    struct Case {
        std::optional<int> frame;
        int no, shown;
    };
    for (const Case& c :
         {Case{std::nullopt, 2, 20}, Case{1, 1, 1}, Case{3, 1, 1}, Case{40, 2, 20}}) {
        SCOPED_TRACE(c.frame ? std::to_string(*c.frame) : "no frame");
        BullpupAk b;
        b.rebuild("burstselector", c.frame);
        EXPECT_EQ(b.g.status("selectedBurstNo").integer(), c.no);
        EXPECT_EQ(b.sprite("burstselector")->frame(), c.shown);
        EXPECT_EQ(b.g.status("selectedFireNum").integer(), c.no == 1 ? 3 : 999);
    }
}

// ---- the push-up bolt stop, the port cover, the grenade-launcher sight, the foregrip ----

namespace {

// A part built onto the rifle as a layout builds one: `name` of `category`, its record, the
// touch handler of `action`, standing at (dx, dy) from the screen centre in `into`.
engine::DisplayObject* fitPart(GunInHand& g, engine::ObjectPtr part, const std::string& name,
                               const std::string& action, host::Mechanism mech,
                               const std::optional<std::string>& type, double dx, double dy,
                               engine::Group* into = nullptr) {
    auto& h = g.h();
    h.utools.removeLayoutParts(name, std::nullopt);
    h.parts.setOwner(name);
    part->x = h.Screen.CENTER_X + dx;
    part->y = h.Screen.CENTER_Y + dy;
    host::PartRecord& rec = host::record(*part);
    rec.category = name;
    rec.type = type;
    rec.mech = std::move(mech);
    part->onTouch = h.actions.handler(action, part.get());
    h.parts.put(name, part);
    (into ? *into : *h.gunMain).insert(part);
    h.parts.setOwner("");
    return h.parts.get(name);
}

engine::ObjectPtr rect(GunInHand& g, double w, double h) {
    return g.h().utools.noImageParts(w, h, {0, 1, 0, 0.01f});
}

bool saidNotice(GunInHand& g, const std::string& id) {
    auto said = g.said();
    return std::find(said.begin(), said.end(), "notice " + id) != said.end();
}

}  // namespace

// Under the thumb the stop rises to its end and springs back when let go, holding nothing: the
// bolt stays as it was.
TEST(PushUpBoltStop, RisesUnderTheThumbAndSpringsBackHoldingNothing) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    const double y = g.h().Screen.CENTER_Y + 200;
    host::BoltStop stop;
    stop.is_no_boltstop = true;
    stop.start_y = y;
    stop.enabled_y = y + 1;
    stop.end_y = y - 4;
    auto* part = fitPart(g, rect(g, 50, 70), "boltstop", "boltstop", stop, "pushup", 0, 200);
    g.down(0, "boltstop");
    g.wait(20);
    EXPECT_DOUBLE_EQ(part->y, y - 4);
    g.up(0);
    EXPECT_DOUBLE_EQ(part->y, y);
    EXPECT_EQ(g.status("bolt").text(), "closed");
}

// A tap swings the cover open at its speed, the next swings it shut; a cover built anew stands
// shut and the next tap opens it.
TEST(PortCover, ATapOpensItAndTheNextShutsIt) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto* cover = fitPart(g, rect(g, 60, 30), "port", "port", host::PortCover{0, -110, 0.9},
                          "rotation_right", 0, 200);
    g.tap("port");
    EXPECT_TRUE(g.status("isPortOpen").isTrue());
    g.wait(50);
    EXPECT_LT(cover->rotation, 0);
    EXPECT_GT(cover->rotation, -110) << "it turns at its speed";
    g.wait(200);
    EXPECT_DOUBLE_EQ(cover->rotation, -110);
    g.tap("port");
    g.wait(250);
    EXPECT_DOUBLE_EQ(cover->rotation, 0);
    EXPECT_FALSE(g.status("isPortOpen").isTrue());

    g.tap("port");
    g.wait(250);
    cover = fitPart(g, rect(g, 60, 30), "port", "port", host::PortCover{0, -110, 0.9},
                    "rotation_right", 0, 200);
    g.tap("port");
    g.wait(250);
    EXPECT_DOUBLE_EQ(cover->rotation, -110);
}

// A tap plays the sight's frames up to the last, the next back down to the first; a tap while
// it moves turns it back from where it is.
TEST(GlSight, ATapRaisesItThroughItsFramesAndTheNextLowersIt) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto sprite = g.h().utools.loadSpriteParts("ak47", "glsight", std::nullopt,
                                               layouts::frameStrip(110, 35, 1, 10, "glsight", 500));
    fitPart(g, sprite, "glsight", "glsight", std::monostate{}, std::nullopt, 0, 200);
    EXPECT_EQ(sprite->frame(), 1);
    g.tap("glsight");
    g.wait(600);
    EXPECT_EQ(sprite->frame(), 10);
    EXPECT_TRUE(g.status("isGlSightUp").isTrue());
    g.tap("glsight");
    g.wait(200);
    int partway = sprite->frame();
    EXPECT_GT(partway, 1);
    EXPECT_LT(partway, 10);
    g.tap("glsight");
    g.wait(600);
    EXPECT_EQ(sprite->frame(), 10);
    g.tap("glsight");
    g.wait(600);
    EXPECT_EQ(sprite->frame(), 1);
    EXPECT_FALSE(g.status("isGlSightUp").isTrue());
}

namespace {

// A foregrip hung from its hinge in `foregripGroup`, seated at the group's y with its catch 5
// lower, folding 87 degrees forward.
struct ForegripAk {
    GunInHand g{"ak47"};
    engine::GroupPtr group;
    double setY = 0;
    ForegripAk() {
        EXPECT_TRUE(g.loaded());
        auto& h = g.h();
        group = h.namedGroup("foregripGroup");
        group->x = h.Screen.CENTER_X - 100;
        group->y = setY = h.Screen.CENTER_Y + 150;
        host::ForegripFold f;
        f.open_degree = 0;
        f.close_degree = 87;
        f.set_y = setY;
        f.catch_y = setY + 5;
        f.move_speed = 1;
        f.is_x_reverse = f.is_y_reverse = f.is_degree_reverse = true;
        host::record(*group).type = "pulldown";
        host::record(*group).mech = f;
        h.gunMain->insert(group);
        auto grip = rect(g, 40, 80);
        grip->anchorY = 0;
        fitPart(g, grip, "foregrip", "foregrip", std::monostate{}, std::nullopt, 0, 0, group.get());
        grip->x = 0;
        grip->y = 0;
    }
    void pull(double down, double along) {
        g.down(0, "foregrip");
        g.move(0, 0, down);
        g.move(0, along, 0);
        g.up(0);
        g.wait(200);
    }
};

}  // namespace

// Pulled down to its catch and then along, it folds; let go short of the catch it seats again
// and does not turn; a tap unfolds a folded foregrip, which seats on its latch again.
TEST(Foregrip, PulledOffItsLatchItFoldsAndATapUnfoldsIt) {
    struct Case {
        const char* what;
        double down, along;
        double degree, y;  // y from the seat
    };
    const Case cases[] = {
        {"down to the catch, forward", 10, -60, 87, 5},
        {"down to the catch, a little forward: back open and seated", 10, -20, 0, 0},
        {"short of the catch, forward", 3, -60, 0, 0},
        {"not down, forward", 0, -60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForegripAk f;
        f.pull(c.down, c.along);
        EXPECT_DOUBLE_EQ(f.group->rotation, c.degree);
        EXPECT_DOUBLE_EQ(f.group->y, f.setY + c.y);
        EXPECT_EQ(f.g.status("isForegripFolded").isTrue(), c.degree == 87);
    }
    ForegripAk f;
    f.pull(10, -60);
    f.g.tap("foregrip");
    f.g.wait(200);
    EXPECT_DOUBLE_EQ(f.group->rotation, 0);
    EXPECT_DOUBLE_EQ(f.group->y, f.setY);
    EXPECT_FALSE(f.g.status("isForegripFolded").isTrue());
    f.g.tap("foregrip");
    f.g.wait(200);
    EXPECT_DOUBLE_EQ(f.group->rotation, 87) << "a tap folds a seated foregrip";
}

// Switched off by the upper receiver, the foregrip moves not at all and the touch says why.
TEST(Foregrip, SwitchedOffItMovesNotAtAllAndSaysWhy) {
    ForegripAk f;
    f.g.h().setGunStatus("isForegripDisabled", true);
    f.g.said();
    f.pull(10, -60);
    EXPECT_DOUBLE_EQ(f.group->rotation, 0);
    EXPECT_DOUBLE_EQ(f.group->y, f.setY);
    EXPECT_TRUE(saidNotice(f.g, "foregrip_disabled"));
    f.g.tap("foregrip");
    f.g.wait(200);
    EXPECT_DOUBLE_EQ(f.group->rotation, 0);
}

}  // namespace bullpup_parts_test
