// The host's parts the double-action pistols bring: the catch that turns down and the heel
// catches that slide back (knocked home or springing home), the base pad of a "stack" magazine
// riding the magazine's path from outside its group, the loaded-chamber indicator and the
// firing-pin block riding on the slide, the round scales, the stop the curve shows no lever
// for, and the magazine group naming the stored magazine it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/firing_pin_block.hpp"
#include "host/actions/indicator.hpp"
#include "host/actions/magazine_catch.hpp"
#include "host/actions/trigger_travel.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace host_double_action_parts_test {

namespace {

using gun_test::GunInHand;
using gun_test::rackRound;

bool inserted(GunInHand& g) {
    return g.status("isMagazineInserted").isTrue();
}

// Where the object's anchor point is drawn in gunMain's coordinates.
engine::Point inGunMain(GunInHand& g, const engine::DisplayObject& o) {
    return gun_test::inLayer(o, g.h().gunMain.get());
}

// A magazine to store: its part and the rounds it holds (none given: full).
struct Stored {
    std::string parts_id;
    std::optional<int> rounds;
};

// The stored magazines of the gun replaced by these, the first in the gun, and the gun built
// anew with them.
void storeOnly(GunInHand& g, const std::vector<Stored>& magazines) {
    auto& store = g.session().store();
    const std::string id = g.session().gunId();
    for (const auto& m : store.magazines(id)) store.removeMag(id, m.mag_id);
    std::optional<int64_t> first;
    for (const auto& m : magazines) {
        const host::ItemRecord* item = g.session().catalogue().getItemDetail(id, m.parts_id);
        ASSERT_TRUE(item && item->max_magazine_num) << m.parts_id;
        int64_t magId =
            store.addMagazine(id, m.parts_id, m.rounds.value_or(*item->max_magazine_num));
        if (!first) first = magId;
    }
    store.setMagazineInGun(id, first);
    ASSERT_TRUE(g.session().load(id));
}

// Works `check` on a fresh gun of each row whose gun is registered (each row names its gun in
// `gun`), and expects at least one to have been tried.
template <class Row, size_t N, class Check>
void onEachGun(const Row (&rows)[N], Check check) {
    int tried = 0;
    for (const Row& row : rows) {
        if (!layouts::findGun(row.gun)) continue;
        ++tried;
        SCOPED_TRACE(row.gun);
        GunInHand g(row.gun);
        ASSERT_TRUE(g.loaded());
        check(g, row);
    }
    EXPECT_GT(tried, 0);
}

}  // namespace

// Each catch, pressed along its own way: a short press moves it and keeps the magazine, the
// whole press lets the magazine go; let go, a catch without `is_knock` is home at once (iwidan
// and aps carry knock fields that nothing uses), backup380's stays back until its spring
// knocks it home. A tap then brings the next magazine in and the next tap drops it again.
TEST(DoubleActionCatches, EachReleasesAlongItsWayAndComesHomeItsOwnWay) {
    struct Row {
        const char* gun;
        bool knocked;
    };
    const Row rows[] = {{"hk45", false}, {"aps", false}, {"backup380", true}, {"iwidan", false}};
    onEachGun(rows, [](GunInHand& g, const Row& row) {
        engine::DisplayObject* katch = g.part("magazinecatch");
        const host::PartRecord* rec = host::findRecord(katch);
        ASSERT_TRUE(rec && rec->type);
        auto kind = host::catchKindOf(*rec->type);
        ASSERT_TRUE(kind);
        const bool turns = *kind == host::CatchKind::Turn;
        double dx = 0, dy = 0, end = 0, knockDelay = 0;
        if (turns) {
            const auto* m = rec->as<host::MagazineCatch>();
            ASSERT_TRUE(m);
            dy = 1;  // a lever turns as the finger drags down
            end = m->end_degree;
        } else {
            const auto* s = rec->as<host::SlidingCatch>();
            ASSERT_TRUE(s);
            dx = s->end_x > s->start_x ? 1 : -1;
            end = s->end_x;
            EXPECT_EQ(s->is_knock.value_or(false), row.knocked);
            knockDelay = s->knock_delay;
        }
        auto at = [&] { return turns ? katch->rotation : katch->x; };
        const double rest = at();
        ASSERT_TRUE(inserted(g));

        g.down(0, "magazinecatch");
        g.move(0, 2 * dx, 2 * dy, 2);
        EXPECT_NE(at(), rest) << "the catch follows the finger";
        EXPECT_TRUE(inserted(g)) << "short of its release point";
        g.move(0, 40 * dx, 40 * dy, 4);
        EXPECT_FALSE(inserted(g)) << "pressed to its end";
        EXPECT_NEAR(at(), end, 1e-9);
        g.up(0);
        if (row.knocked) {
            g.wait(knockDelay / 2);
            EXPECT_NEAR(at(), end, 1e-9) << "held back until its spring knocks it";
            g.wait(knockDelay + 1000);
        } else {
            g.wait(120);
        }
        EXPECT_NEAR(at(), rest, 1e-9) << "home";

        g.wait(1500);
        g.tap("magazinecatch");
        g.wait(1500);
        EXPECT_TRUE(inserted(g)) << "a tap brings the next magazine";
        g.tap("magazinecatch");
        g.wait(1500);
        EXPECT_FALSE(inserted(g)) << "and a tap drops it";
    });
}

// A "stack" magazine's base pad stands in gunMain over the frame, filed under the magazine, at
// the magazine's anchor and place; it rides the magazine's path out, is hidden with it and comes
// back with it. Another type brings none, and the pad of the magazine before is gone.
TEST(DoubleActionBumper, RidesTheMagazinesPathAndOnlyAStackMagazineHasOne) {
    if (!layouts::findGun("fnx45")) GTEST_SKIP() << "fnx45 is not registered";
    GunInHand g("fnx45");
    ASSERT_TRUE(g.loaded());
    std::optional<std::string> stack, other;
    for (const auto* item : g.session().catalogue().alternatives("fnx45", "magazine")) {
        if (!item->max_magazine_num) continue;
        if (item->type == std::optional<std::string>("stack"))
            stack = stack.value_or(item->parts_id);
        else
            other = other.value_or(item->parts_id);
    }
    ASSERT_TRUE(stack && other) << "fnx45 offers a stack magazine and one of another type";

    storeOnly(g, {{*stack, std::nullopt}});
    auto& h = g.h();
    engine::DisplayObject* bumper = g.part("magazine_bumper");
    engine::DisplayObject* magazine = g.part("magazine");
    ASSERT_TRUE(bumper && magazine);
    EXPECT_EQ(bumper->parent(), h.gunMain.get());
    EXPECT_FALSE(gun_test::isUnder(*bumper, h.magazineGroup.get()));
    EXPECT_EQ(h.parts.ownerOf("magazine_bumper"), "magazine");
    const host::PartRecord* rec = host::findRecord(bumper);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->category, std::optional<std::string>("magazine"));
    EXPECT_EQ(rec->parts_id, stack);
    EXPECT_FALSE(bumper->onTouch);
    EXPECT_FALSE(h.parts.has("magazine_bumper_shadow"));
    EXPECT_EQ(bumper->anchorX, magazine->anchorX);
    EXPECT_EQ(bumper->anchorY, magazine->anchorY);
    const engine::Point home = inGunMain(g, *magazine);
    EXPECT_NEAR(bumper->x, home.x, 1e-9);
    EXPECT_NEAR(bumper->y, home.y, 1e-9);
    if (auto* frame = g.part("receiverlower"); frame && frame->parent() == h.gunMain.get()) {
        EXPECT_GT(h.gunMain->indexOf(bumper), h.gunMain->indexOf(frame)) << "over the frame";
    }

    auto expectWithMagazine = [&](const char* when) {
        SCOPED_TRACE(when);
        const engine::Point p = inGunMain(g, *magazine);
        EXPECT_NEAR(bumper->x, p.x, 1e-6);
        EXPECT_NEAR(bumper->y, p.y, 1e-6);
        EXPECT_NEAR(bumper->rotation, h.magazineGroup->rotation + magazine->rotation, 1e-9);
        EXPECT_EQ(bumper->isVisible, magazine->isShown());
    };
    h.actions.mechanism.releaseMagazine();
    g.wait(150);
    expectWithMagazine("on its way out");
    EXPECT_GT(bumper->y, home.y) << "dropping";
    g.wait(2000);
    expectWithMagazine("out");
    EXPECT_FALSE(bumper->isVisible);

    h.actions.mechanism.bringMagazine();
    bumper = g.part("magazine_bumper");
    magazine = g.part("magazine");
    ASSERT_TRUE(bumper && magazine) << "the stack magazine comes back with its pad";
    g.wait(100);
    expectWithMagazine("on its way in");
    g.wait(2000);
    ASSERT_TRUE(inserted(g));
    expectWithMagazine("home");
    EXPECT_NEAR(bumper->x, home.x, 1e-6);
    EXPECT_NEAR(bumper->y, home.y, 1e-6);
    EXPECT_TRUE(bumper->isVisible);

    // Swapped for a magazine of another type: its pad leaves with it and none comes back.
    h.actions.mechanism.releaseMagazine();
    g.wait(2000);
    auto& store = g.session().store();
    for (const auto& m : store.magazines("fnx45")) store.removeMag("fnx45", m.mag_id);
    store.addMagazine("fnx45", *other, 5);
    h.actions.mechanism.bringMagazine();
    g.wait(2000);
    ASSERT_TRUE(inserted(g));
    EXPECT_FALSE(g.part("magazine_bumper"));
    const auto* column = host::recordOf<host::MagazineColumn>(g.part("magazine"));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->mag_type, g.session().catalogue().getItemDetail("fnx45", *other)->type);

    storeOnly(g, {{*other, std::nullopt}});
    EXPECT_FALSE(g.part("magazine_bumper")) << "built with another type";
}

// The loaded-chamber indicator lies flat with the chamber empty and turns up while anything
// with a head is chambered.
TEST(DoubleActionIndicator, AngleFollowsWhatTheChamberHolds) {
    const host::ChamberIndicator indicator{"rotate", 0, 5};
    struct Row {
        const char* chamber;
        double degree;
    };
    for (const Row& row : {Row{"empty", 0}, Row{"", 0}, Row{"round", 5}, Row{"case", 5}}) {
        SCOPED_TRACE(row.chamber);
        EXPECT_DOUBLE_EQ(host::IndicatorAction::angleFor(indicator, row.chamber), row.degree);
    }
}

// Through the curve: racked, the indicator turns; rebuilt twice, only the newest indicator
// listens, under the category's owner (dropping that owner's subscription leaves it still), and
// the category removed leaves nothing listening for a part that is gone.
TEST(DoubleActionIndicator, FollowsTheChamberAndARebuiltOneReplacesItsListener) {
    if (!layouts::findGun("curve")) GTEST_SKIP() << "curve is not registered";
    GunInHand g("curve");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    const auto* rec = host::recordOf<host::ChamberIndicator>(g.part("indicator"));
    ASSERT_TRUE(rec);
    ASSERT_EQ(g.status("chamber").text(), "empty");
    EXPECT_DOUBLE_EQ(g.part("indicator")->rotation, rec->start_degree);
    EXPECT_TRUE(gun_test::isUnder(*g.part("indicator"), h.cockerGroup.get()));

    rackRound(g);
    EXPECT_DOUBLE_EQ(g.part("indicator")->rotation, rec->end_degree);

    const std::weak_ptr<engine::DisplayObject> first = h.parts.ptr("indicator");
    for (int i = 0; i < 2; ++i) {
        host::Request r = h.custom.requestFor("indicator");
        g.session().module()->generateParts(r);
    }
    engine::DisplayObject* rebuilt = g.part("indicator");
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(first.expired()) << "the indicator before is gone";
    rec = host::recordOf<host::ChamberIndicator>(rebuilt);
    ASSERT_TRUE(rec);
    EXPECT_DOUBLE_EQ(rebuilt->rotation, rec->end_degree) << "drawn as the chamber stands";
    h.setGunStatus("chamber", "empty");
    EXPECT_DOUBLE_EQ(rebuilt->rotation, rec->start_degree);

    h.gunStatus.unsubscribe("indicator");
    h.setGunStatus("chamber", "round");
    EXPECT_DOUBLE_EQ(rebuilt->rotation, rec->start_degree) << "no other listener turns it";
    h.actions.indicator.indicator_listener();
    EXPECT_DOUBLE_EQ(rebuilt->rotation, rec->end_degree);

    h.utools.removeLayoutParts("indicator", std::nullopt);
    EXPECT_FALSE(g.part("indicator"));
    h.setGunStatus("chamber", "empty");  // nothing left to turn, nothing listening
    h.actions.indicator.indicator_listener();
    EXPECT_FALSE(g.part("indicator"));
}

// The firing-pin block's height over the pull: down until the trigger reaches its ready angle,
// rising evenly to the raised height at the fire angle, staying raised past it.
TEST(DoubleActionFiringPinBlock, HeightOverThePull) {
    host::TriggerGroup t;
    t.start_degree = 0;
    t.ready_degree = -15;
    t.fire_degree = -32;
    t.end_degree = -35;
    const host::FiringPinBlock block{100, 93};
    struct Row {
        double degree, y;
    };
    for (const Row& row : {Row{0, 100}, Row{-10, 100}, Row{-15, 100}, Row{-23.5, 96.5},
                           Row{-32, 93}, Row{-35, 93}}) {
        SCOPED_TRACE(row.degree);
        EXPECT_DOUBLE_EQ(host::FiringPinBlockAction::heightFor(block, t, row.degree), row.y);
    }
    // A trigger without a ready angle lifts it over its whole pull.
    t.ready_degree = t.fire_degree;
    EXPECT_DOUBLE_EQ(host::FiringPinBlockAction::heightFor(block, t, -16), 96.5);
}

// On the 90two the block follows the trigger wherever it is put, and on a real pull stands
// raised when the shot breaks and drops back once the finger lets go.
TEST(DoubleActionFiringPinBlock, RisesWithThe90twoTrigger) {
    if (!layouts::findGun("90two")) GTEST_SKIP() << "90two is not registered";
    GunInHand g("90two");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    engine::DisplayObject* block = g.part("afpb");
    ASSERT_TRUE(block);
    const auto* rec = host::recordOf<host::FiringPinBlock>(block);
    const auto* trigger = host::recordOf<host::TriggerGroup>(h.triggerGroup.get());
    ASSERT_TRUE(rec && trigger);
    EXPECT_TRUE(gun_test::isUnder(*block, h.cockerGroup.get()));
    EXPECT_DOUBLE_EQ(block->y, rec->start_y);
    EXPECT_LT(rec->end_y, rec->start_y) << "it rises";

    const double rest = h.triggerGroup->rotation;
    for (double d : {trigger->ready_degree, (trigger->ready_degree + trigger->fire_degree) / 2,
                     trigger->fire_degree}) {
        host::placeTrigger(h, d);
        EXPECT_DOUBLE_EQ(block->y, host::FiringPinBlockAction::heightFor(*rec, *trigger, d));
    }
    host::placeTrigger(h, rest);
    EXPECT_DOUBLE_EQ(block->y, rec->start_y);

    rackRound(g);
    ASSERT_FALSE(g.status("isSafety").isTrue());
    g.down(0, "trigger");
    std::optional<double> atShot;
    for (int i = 0; i < 60 && !atShot; ++i) {
        g.wait(1000.0 / 60);
        EXPECT_DOUBLE_EQ(block->y, host::FiringPinBlockAction::heightFor(
                                       *rec, *trigger, g.status("triggerDegree").number()));
        if (g.status("firedRounds").integer() > 0) atShot = block->y;
    }
    ASSERT_TRUE(atShot) << "the pull fired";
    EXPECT_DOUBLE_EQ(*atShot, rec->end_y);
    g.up(0);
    g.wait(600);
    EXPECT_DOUBLE_EQ(block->y, rec->start_y);
}

// The aps draws its magazine's rounds at 0.95 and the rounds on their way in or out of the
// chamber at 0.9, also for a magazine brought in later; hk45 draws every round at its own size.
TEST(DoubleActionRounds, ScalesWhereverRoundsAreDrawn) {
    struct Row {
        const char* gun;
        double magazine, insert, removed;
    };
    const Row rows[] = {{"aps", 0.95, 0.9, 0.9}, {"hk45", 1, 1, 1}};
    onEachGun(rows, [](GunInHand& g, const Row& row) {
        auto& parts = g.h().parts;
        auto expectScale = [&](const char* list, double scale) {
            SCOPED_TRACE(list);
            ASSERT_FALSE(parts.list(list).empty());
            for (const auto& o : parts.list(list)) {
                EXPECT_DOUBLE_EQ(o->xScale, scale);
                EXPECT_DOUBLE_EQ(o->yScale, scale);
            }
        };
        expectScale("magazine_ammo", row.magazine);
        expectScale("insert_ammo", row.insert);
        expectScale("remove_ammo", row.removed);
        g.h().actions.mechanism.releaseMagazine();
        g.wait(2000);
        g.h().actions.mechanism.bringMagazine();
        g.wait(2000);
        ASSERT_TRUE(inserted(g));
        expectScale("magazine_ammo", row.magazine);
    });
}

// The curve's stop stands for the one inside its frame: the slide locks open on the last round
// and a touch there lets it run home. It never locks open a slide the hand holds back, as the
// hk45's stop, raised by the thumb, does.
TEST(DoubleActionSlideStop, CurveHoldsOpenOnTheLastRoundAndItsStopReleases) {
    if (!layouts::findGun("curve")) GTEST_SKIP() << "curve is not registered";
    {
        GunInHand g("curve");
        ASSERT_TRUE(g.loaded());
        const auto* stop = host::recordOf<host::BoltStop>(g.part("boltstop"));
        ASSERT_TRUE(stop);
        EXPECT_FALSE(stop->is_no_boltstop);
        gun_test::fireTheLastRound(g);
        ASSERT_EQ(g.status("bolt").text(), "held") << "locked open on the last round";
        g.tap("boltstop");
        g.wait(600);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_EQ(g.status("chamber").text(), "empty");
    }
    struct Row {
        const char* gun;
        bool locks;
    };
    const Row rows[] = {{"curve", false}, {"hk45", true}};
    onEachGun(rows, [](GunInHand& g, const Row& row) {
        const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->is_manualy_holdopen, row.locks);
        g.down(0, "cockhandle");
        g.move(0, t->end_x - t->start_x + 40, 0);
        g.down(1, "boltstop");
        g.up(1);
        g.up(0);
        g.wait(600);
        EXPECT_EQ(g.status("bolt").text() == "held", row.locks);
    });
}

// Every pistol of the family names in its magazine group the stored magazine it draws, as the
// gun status does, also for the one that comes in after a swap.
TEST(DoubleActionMagazine, GroupNamesTheStoredMagazine) {
    int tried = 0;
    for (const auto* reg : layouts::registeredGuns()) {
        if (reg->family != "double_action_pistol") continue;
        ++tried;
        SCOPED_TRACE(reg->id);
        GunInHand g(reg->id);
        ASSERT_TRUE(g.loaded());
        std::vector<std::string> parts;
        for (const auto* item : g.session().catalogue().alternatives(reg->id, "magazine"))
            if (item->max_magazine_num && parts.size() < 2) parts.push_back(item->parts_id);
        ASSERT_FALSE(parts.empty());
        // The one in the gun holds a round, the fuller one comes in after it.
        storeOnly(g, {{parts.front(), 1}, {parts.back(), std::nullopt}});
        auto& h = g.h();
        auto drawn = [&] {
            const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
            EXPECT_TRUE(path);
            const host::Value& v = g.status("nowMagazineMagID");
            EXPECT_FALSE(v.isNil());
            EXPECT_EQ(path ? path->mag_id : std::nullopt, std::optional<double>(v.number()));
            return path ? path->mag_id : std::nullopt;
        };
        const auto stored = g.session().store().magazines(reg->id);
        ASSERT_EQ(stored.size(), 2u);
        const auto first = drawn();
        h.actions.mechanism.releaseMagazine();
        g.wait(2000);
        h.actions.mechanism.bringMagazine();
        g.wait(2000);
        ASSERT_TRUE(inserted(g));
        const auto second = drawn();
        EXPECT_NE(first, second) << "the other stored magazine came in";
    }
    EXPECT_GT(tried, 0);
}

}  // namespace host_double_action_parts_test
