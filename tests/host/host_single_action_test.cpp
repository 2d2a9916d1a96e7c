// The host's pieces the single-action pistols work with: the grip safety the trigger hand
// presses, a safety lever set over the drawn slide holding it open, a safety lever that locks only
// the firing pin, the bushing and plugs the slide carries on the frame, and a muzzle emitter's
// own scale kept through every shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/particles.hpp"
#include "host/host.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace host_single_action_test {

namespace {

using gun_test::GunInHand;
using gun_test::rackSlide;

const host::BoltTravel& travelOf(GunInHand& g) {
    return *host::recordOf<host::BoltTravel>(g.part("bolt"));
}

double stopTravel(GunInHand& g) {
    return travelOf(g).stop_x - travelOf(g).start_x;
}

bool said(const std::vector<std::string>& what, const std::string& line) {
    return std::find(what.begin(), what.end(), line) != what.end();
}

bool played(const std::vector<std::string>& sounds, const std::string& name) {
    return std::any_of(sounds.begin(), sounds.end(), [&](const std::string& s) {
        return s.size() >= name.size() && s.compare(s.size() - name.size(), name.size(), name) == 0;
    });
}

// Registered guns whose record of the part satisfies `has`.
template <class Record, class Has>
std::vector<std::string> gunsWith(const std::string& part, Has has) {
    std::vector<std::string> out;
    for (const auto& id : gun_test::registeredGunIds()) {
        GunInHand g(id);
        if (!g.loaded()) continue;
        const Record* r = host::recordOf<Record>(g.part(part));
        if (r && has(*r, g)) out.push_back(id);
    }
    return out;
}

// Runs `check` on each self-loading gun with a grip safety the trigger hand presses (the bolt
// actions' is worked through their own bolt, a latched one by a tap of its own); skips the test
// where there is none.
void forEachGripSafetyGun(const std::function<void(GunInHand&)>& check) {
    const auto guns =
        gunsWith<host::GripSafety>("gripsafety", [](const host::GripSafety& r, GunInHand& g) {
            const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
            return t && !t->is_boltaction.value_or(false) &&
                   r.hold != std::optional<std::string>("latch");
        });
    if (guns.empty()) GTEST_SKIP() << "no self-loading gun with a grip safety";
    for (const auto& gun : guns) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        check(g);
    }
}

}  // namespace

// The hand that pulls the trigger presses the grip safety in before the trigger moves; let go,
// it springs back to rest; a touch on the grip safety only squeezes it for a moment and fires
// nothing. A fixed grip plate goes through the same and never holds the trigger.
TEST(HostSingleAction, GripSafetyIsPressedByTheTriggerHandAndSpringsBack) {
    forEachGripSafetyGun([](GunInHand& g) {
        host::Host& h = g.h();
        auto* grip = g.part("gripsafety");
        const auto& rec = *host::recordOf<host::GripSafety>(grip);
        EXPECT_FALSE(g.status("isGripSafetyPressed").isTrue());
        EXPECT_DOUBLE_EQ(grip->rotation, rec.start_degree);
        // A fixed grip plate (locking at its rest) holds nothing.
        EXPECT_EQ(h.actions.gripSafety.free(), rec.lock_degree == rec.start_degree);

        rackSlide(g);
        ASSERT_EQ(g.status("chamber").text(), "round");
        // Squeezed by a touch on it, it fires nothing and springs back.
        g.tap("gripsafety");
        EXPECT_DOUBLE_EQ(grip->rotation, rec.end_degree);
        g.wait(1000);
        EXPECT_EQ(g.status("firedRounds").integer(), 0);
        EXPECT_DOUBLE_EQ(grip->rotation, rec.start_degree);
        EXPECT_FALSE(g.status("isGripSafetyPressed").isTrue());

        // The finger lands on the trigger: the grip safety is in at once, and the shot breaks.
        g.down(0, "trigger");
        EXPECT_TRUE(g.status("isGripSafetyPressed").isTrue());
        EXPECT_DOUBLE_EQ(grip->rotation, rec.end_degree);
        EXPECT_TRUE(h.actions.gripSafety.free());
        g.wait(200);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        // Still held while the finger stays.
        EXPECT_DOUBLE_EQ(grip->rotation, rec.end_degree);
        g.up(0);
        g.wait(1000);
        EXPECT_FALSE(g.status("isGripSafetyPressed").isTrue());
        EXPECT_DOUBLE_EQ(grip->rotation, rec.start_degree);
    });
}

// A grip safety that cannot be pressed as far as its locking angle holds the trigger: it does
// not move, the cocked hammer does not fall, no shot and no click, whichever trigger (turning or
// sliding) the gun has.
TEST(HostSingleAction, GripSafetyShortOfItsLockHoldsTheTriggerAndTheHammer) {
    forEachGripSafetyGun([](GunInHand& g) {
        host::Host& h = g.h();
        auto* rec = host::recordOf<host::GripSafety>(g.part("gripsafety"));
        rec->lock_degree = rec->end_degree + (rec->end_degree >= rec->start_degree ? 1 : -1);
        rackSlide(g);
        ASSERT_EQ(g.status("hammer").text(), "cocked");
        const double degree = h.triggerGroup->rotation, x = h.triggerGroup->x;
        g.played();
        g.down(0, "trigger");
        g.move(0, 40, 0);
        EXPECT_DOUBLE_EQ(h.triggerGroup->rotation, degree);
        EXPECT_DOUBLE_EQ(h.triggerGroup->x, x);
        g.up(0);
        g.wait(300);
        EXPECT_EQ(g.status("firedRounds").integer(), 0);
        EXPECT_EQ(g.status("hammer").text(), "cocked");
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_FALSE(played(g.played(), "gun_click1"));
    });
}

// A safety lever with `isSafetyHoldOpen` goes on safe over a slide drawn back to its notch and
// holds it open there once the hand lets go: the slide stop cannot let it go, the hand cannot
// push it home; off safe the slide runs home and chambers a round. Short of the notch, or
// without the flag, the lever stays off (the slide is not home).
TEST(HostSingleAction, SafetySetOverTheDrawnSlideHoldsItOpen) {
    struct Case {
        const char* name;
        bool flag;
        double drawShare;  // of the way to the notch
        bool holds;
    };
    const Case cases[] = {
        {"flag, at the notch", true, 1, true},
        {"flag, drawn past the notch to the end", true, 1.02, true},
        {"flag, short of the notch", true, 0.5, false},
        {"no flag, at the notch", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunInHand g("cz75b");
        ASSERT_TRUE(g.loaded());
        host::Host& h = g.h();
        auto* sel = host::recordOf<host::Selector>(g.part("selector"));
        ASSERT_TRUE(sel->denyBoltReady);
        if (c.flag) sel->isSafetyHoldOpen = true;
        ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
        h.actions.mechanism.setMagazineRounds(5);
        const double notch = stopTravel(g);
        const double end = travelOf(g).end_x - travelOf(g).start_x;

        g.down(0, "cockhandle");
        g.move(0, std::min(end, notch * c.drawShare), 0);
        g.said();
        g.down(1, "selector");
        g.up(1);
        EXPECT_EQ(g.status("isSafety").isTrue(), c.holds);
        if (!c.holds) {
            EXPECT_TRUE(said(g.said(), "notice safety_bolt_open"));
            g.up(0);
            g.wait(600);
            EXPECT_EQ(g.status("bolt").text(), "closed");
            continue;
        }
        g.up(0);
        g.wait(600);
        EXPECT_EQ(g.status("bolt").text(), "held");
        EXPECT_TRUE(g.status("isBoltstopEnabled").isTrue());
        EXPECT_NEAR(h.actions.mechanism.boltTravel(), notch, 1e-9);

        // The slide stop cannot let it go, nor the hand push it home.
        g.said();
        g.tap("boltstop");
        g.wait(300);
        EXPECT_EQ(g.status("bolt").text(), "held");
        EXPECT_TRUE(said(g.said(), "notice safety_blocks_bolt"));
        g.drag("cockhandle", -notch);
        g.wait(300);
        EXPECT_NEAR(h.actions.mechanism.boltTravel(), notch, 1e-9);
        EXPECT_EQ(g.status("bolt").text(), "held");
        EXPECT_TRUE(said(g.said(), "notice safety_blocks_bolt"));

        // Off safe, the slide runs home and chambers the magazine's next round.
        const int rounds = g.status("nowMagazineInsertNum").integer();
        ASSERT_GT(rounds, 0);
        g.tap("selector");
        EXPECT_FALSE(g.status("isSafety").isTrue());
        g.wait(600);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_FALSE(g.status("isBoltstopEnabled").isTrue());
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds - 1);
    }
}

// A lever fitted anew stands where its predecessor stood, on safe; one whose safe does not hold
// the slide leaves a slide its predecessor held to the stop, and the slide stop lets it go.
TEST(HostSingleAction, LeverFittedAnewKeepsItsPositionAndHoldsOnlyWhatItHolds) {
    GunInHand g("cz75b");
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.h();
    host::recordOf<host::Selector>(g.part("selector"))->isSafetyHoldOpen = true;
    g.down(0, "cockhandle");
    g.move(0, stopTravel(g), 0);
    g.down(1, "selector");
    g.up(1);
    g.up(0);
    g.wait(600);
    ASSERT_EQ(g.status("bolt").text(), "held");
    h.custom.choosePattern("selector", std::nullopt);
    ASSERT_TRUE(g.status("isSafety").isTrue());
    ASSERT_EQ(g.status("bolt").text(), "held");
    g.tap("boltstop");
    g.wait(600);
    EXPECT_EQ(g.status("bolt").text(), "closed");
}

// A safety lever that locks only the firing pin: on safe the trigger still pulls through and the
// hammer falls, striking a pin that cannot move; nothing fires, no round is spent, the status
// says safe and the thumb still works the hammer. Off safe the gun fires. The frame lever's hold
// on the trigger and the hammer (`hammer_unlink_is_safety`, `..._unable`) gives way to it.
TEST(HostSingleAction, SafetyLockingOnlyTheFiringPinLetsTheHammerFallOnNothing) {
    GunInHand g("cz75b");
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.h();
    host::recordOf<host::Selector>(g.part("selector"))->is_lock_firingpin_only = true;
    const auto* trigger = host::recordOf<host::TriggerGroup>(h.triggerGroup.get());
    ASSERT_TRUE(trigger->hammer_unlink_is_safety);
    ASSERT_TRUE(trigger->hammer_unlink_is_safety_unable.value_or(false));
    rackSlide(g);
    ASSERT_EQ(g.status("chamber").text(), "round");
    ASSERT_EQ(g.status("hammer").text(), "cocked");
    const int rounds = g.status("nowMagazineInsertNum").integer();
    g.tap("selector");
    ASSERT_TRUE(g.status("isSafety").isTrue());
    EXPECT_TRUE(h.actions.firingPinLock.locked());

    const double rest = h.triggerGroup->rotation;
    g.played();
    g.said();
    g.down(0, "trigger");
    g.wait(100);
    EXPECT_NE(h.triggerGroup->rotation, rest);  // pulled through
    g.up(0);
    g.wait(300);
    EXPECT_EQ(g.status("hammer").text(), "down");
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds);
    EXPECT_TRUE(g.status("isSafety").isTrue());
    const auto sounds = g.played();
    EXPECT_TRUE(played(sounds, "hammer_attack"));
    EXPECT_FALSE(played(sounds, "gun_click1"));
    EXPECT_TRUE(said(g.said(), "notice safe"));

    // The thumb lays the hammer back on safe.
    g.drag("hammer", 60);
    EXPECT_EQ(g.status("hammer").text(), "cocked");
    g.tap("selector");
    ASSERT_FALSE(g.status("isSafety").isTrue());
    EXPECT_FALSE(h.actions.firingPinLock.locked());
    g.tap("trigger");
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
}

// The bushing and plug the slide carries on the frame stand at their offsets from the slide as
// it is drawn (the synced ones from the slide image, a second plug from the touch zone), with
// their shadows and layers, built held open too, and fitted anew with the slide back.
TEST(HostSingleAction, SyncedBushingAndPlugsRideWithTheSlide) {
    struct Rider {
        const char* name;
        const char* from;
        bool carried;  // the reference stands still while the slide moves its group
    };
    const Rider riders[] = {
        {"bushing", "cocker", true}, {"plug", "cocker", true}, {"plug2", "cockhandle", false}};
    auto synced = [](GunInHand& g, const Rider& r) {
        const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        const host::PartRecord* rec = host::findRecord(g.part(r.name));
        if (!t || !rec || !rec->offset_x || !rec->offset_y || !g.part(r.from)) return false;
        std::string n = r.name;
        if (n == "bushing") return t->is_bushing_sync.value_or(false);
        if (n == "plug") return t->is_plug_sync.value_or(false);
        return true;
    };
    auto expectAt = [&](GunInHand& g, const Rider& r, double travel) {
        SCOPED_TRACE(std::string(r.name) + " at travel " + std::to_string(travel));
        const host::PartRecord* rec = host::findRecord(g.part(r.name));
        const engine::DisplayObject& from = *g.part(r.from);
        const engine::DisplayObject& part = *g.part(r.name);
        EXPECT_NEAR(part.x, from.x + (r.carried ? travel : 0) + *rec->offset_x, 1e-6);
        EXPECT_NEAR(part.y, from.y + *rec->offset_y, 1e-6);
    };
    int checked = 0;
    for (const auto& gun : gun_test::registeredGunIds()) {
        GunInHand g(gun);
        if (!g.loaded()) continue;
        std::vector<Rider> on;
        for (const Rider& r : riders)
            if (synced(g, r)) on.push_back(r);
        if (on.empty()) continue;
        SCOPED_TRACE(gun);
        ++checked;
        host::Host& h = g.h();
        // Each rider's company, as built: the distance of its shadow and layers from it.
        using Company = std::vector<std::pair<std::string, engine::Point>>;
        auto company = [&](const Rider& r) {
            Company out;
            std::vector<std::string> names = {std::string(r.name) + "_shadow"};
            for (int i = 1; i <= 3; ++i)
                names.push_back(std::string(r.name) + "_layer" + std::to_string(i));
            const auto* part = g.part(r.name);
            for (const auto& n : names)
                if (const auto* o = g.part(n)) out.push_back({n, {o->x - part->x, o->y - part->y}});
            return out;
        };
        auto expectCompany = [](const Company& now, const Company& was) {
            ASSERT_EQ(now.size(), was.size());
            for (size_t i = 0; i < now.size(); ++i) {
                SCOPED_TRACE(now[i].first);
                EXPECT_NEAR(now[i].second.x, was[i].second.x, 1e-6);
                EXPECT_NEAR(now[i].second.y, was[i].second.y, 1e-6);
            }
        };
        std::vector<Company> built;
        for (const Rider& r : on) {
            expectAt(g, r, 0);
            built.push_back(company(r));
        }
        // Drawn by hand, part of the way.
        g.down(0, "cockhandle");
        g.move(0, 60, 0);
        const double travel = h.actions.mechanism.boltTravel();
        ASSERT_GT(travel, 0);
        for (size_t i = 0; i < on.size(); ++i) {
            expectAt(g, on[i], travel);
            expectCompany(company(on[i]), built[i]);
        }
        // Fitted anew while the slide stands back.
        for (const Rider& r : on) {
            h.custom.choosePattern(r.name, std::nullopt);
            expectAt(g, r, travel);
        }
        g.up(0);
        g.wait(600);
        for (const Rider& r : on) expectAt(g, r, 0);

        // Built held open: each at the held slide.
        ASSERT_TRUE(g.session().load(gun, {{"isBoltstopEnabled", host::Value(true)}}));
        ASSERT_EQ(g.status("bolt").text(), "held");
        for (const Rider& r : on) expectAt(g, r, stopTravel(g));
    }
    if (checked == 0) GTEST_SKIP() << "no gun carries a synced bushing or plug";
}

// Every muzzle emitter takes the shot's fire scale times its own as built, at every shot: a
// shot never grows it further. Only deltaelite's main fire is built at a scale of its own.
TEST(HostSingleAction, MuzzleEmittersKeepTheirOwnScaleThroughEveryShot) {
    for (const auto& gun : gun_test::registeredGunIds()) {
        GunInHand g(gun);
        if (!g.loaded()) continue;
        auto& ps = g.h().engine.particles;
        engine::Emitter* fire = ps.emitter("FireBarrett");
        engine::Emitter* smoke = ps.emitter("SmokeBarrett");
        if (!fire || !smoke) continue;
        SCOPED_TRACE(gun);
        const double own = gun == "deltaelite" ? 1.5 : 1;
        EXPECT_DOUBLE_EQ(fire->xScale, own);
        EXPECT_DOUBLE_EQ(fire->yScale, own);
        for (int shot = 1; shot <= 2; ++shot) {
            SCOPED_TRACE(shot);
            g.h().actions.mechanism.showFlash();
            // The smoke is built at 1: it shows the shot's fire scale.
            EXPECT_NEAR(fire->xScale, own * smoke->xScale, 1e-9);
            EXPECT_NEAR(fire->yScale, own * smoke->yScale, 1e-9);
        }
    }
}

}  // namespace host_single_action_test
