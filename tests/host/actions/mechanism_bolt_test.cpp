// The shared bolt's stroke by hand: the safety's stop, the jam of a bolt eased home, the gun's
// answer to the stroke, the case the bolt carries out of the port, and the folding stock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/gun_session.hpp"
#include "engine/physics.hpp"
#include "engine/sprite.hpp"
#include "layouts/registry.hpp"

namespace mechanism_bolt_test {

namespace {

using engine::TouchPhase;

// A gun on its own stage, its bolt worked by the hand through the shared bolt action.
class Gun {
  public:
    explicit Gun(const std::string& id) { loaded_ = s_.load(id); }
    bool loaded() const { return loaded_; }
    host::Host& h() { return *s_.host(); }
    app::GunSession& session() { return s_; }
    host::GunMechanism& mech() { return h().actions.mechanism; }
    const host::Value& status(const std::string& key) { return h().gunStatus.get(key); }
    const host::BoltTravel& travel() {
        return *host::findRecord(h().parts.get("bolt"))->as<host::BoltTravel>();
    }
    double stop(double x) { return x - travel().start_x; }

    // The hand on the handle: grabbed, moved to `to` units behind closed in steps, kept there.
    // The finger's x is the travel it asks for, since the bolt follows the finger one to one.
    void grab() { touch(TouchPhase::Began, mech().boltTravel()); }
    void moveTo(double to) {
        double from = mech().boltTravel();
        for (int i = 1; i <= 10; ++i) {
            touch(TouchPhase::Moved, from + (to - from) * i / 10);
            s_.advance(1000.0 / 60);
        }
    }
    void letGo() { touch(TouchPhase::Ended, x_); }
    void rack(double to) {
        grab();
        moveTo(to);
        letGo();
        s_.advance(300);
    }
    // Taps the selector round until it stands on (or off) safe; where it has no safe position,
    // taps the gun's own safety on (or off).
    void setSafe(bool safe) {
        auto tapUntilSafe = [&](int taps, const std::function<void(engine::TouchEvent&)>& touch) {
            engine::TouchEvent e;
            for (int i = 0; i < taps && status("isSafety").isTrue() != safe; ++i)
                for (auto phase : {TouchPhase::Began, TouchPhase::Ended}) {
                    e.phase = phase;
                    touch(e);
                }
        };
        tapUntilSafe(4, [&](engine::TouchEvent& e) { mech().touchSelector(e); });
        tapUntilSafe(2, [&](engine::TouchEvent& e) { s_.host()->actions.safety.press(e); });
        ASSERT_EQ(status("isSafety").isTrue(), safe);
    }

  private:
    void touch(TouchPhase phase, double x) {
        x_ = x;
        engine::TouchEvent e;
        e.phase = phase;
        e.x = x;
        mech().touchBolt(e);
    }
    app::GunSession s_;
    bool loaded_ = false;
    double x_ = 0;
};

std::vector<std::string> gunsWithABolt() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns()) {
        app::GunSession s;
        if (!s.load(g->id)) continue;
        if (host::recordOf<host::BoltTravel>(s.host()->parts.get("bolt"))) ids.push_back(g->id);
    }
    return ids;
}

}  // namespace

// On the rifles with a safety stop, the handle racked on safe stops at it: the hammer is
// cocked and nothing is fed; a stop short of extraction leaves what is chambered, one past it
// (the folding-bipod rifles') draws the round out. Off safe the stroke is whole.
TEST(Bolt, OnSafeTheHandleStopsShortOfExtractionAndFeeding) {
    int checked = 0;
    for (const auto& id : gunsWithABolt()) {
        Gun g(id);
        double safety = g.stop(g.travel().safety_x);
        if (safety <= 0) continue;
        SCOPED_TRACE(id);
        ++checked;
        const bool extractsOnSafe = safety >= g.stop(g.travel().extract_x);
        EXPECT_LT(safety, g.stop(g.travel().insert_x));
        g.rack(200);
        ASSERT_EQ(g.status("chamber").text(), "round");
        int left = g.status("nowMagazineInsertNum").integer();
        g.setSafe(true);
        g.grab();
        g.moveTo(200);
        EXPECT_DOUBLE_EQ(g.mech().boltTravel(), safety);
        g.letGo();
        g.session().advance(300);
        EXPECT_EQ(g.status("chamber").text(), extractsOnSafe ? "empty" : "round");
        EXPECT_EQ(g.status("ejectedRounds").integer(), extractsOnSafe ? 1 : 0);
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), left);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        // A bolt already behind the stop when the safety goes on is not pushed forward; a
        // lever that does not move while the bolt is open (denyBoltReady) stays off safe, and
        // the stroke goes on.
        const auto* sel = host::recordOf<host::Selector>(g.session().host()->parts.get("selector"));
        const bool lockedOpen = sel && sel->denyBoltReady;
        g.setSafe(false);
        g.grab();
        g.moveTo(safety + 10);
        if (!lockedOpen) g.setSafe(true);
        g.moveTo(safety + 20);
        EXPECT_DOUBLE_EQ(g.mech().boltTravel(), lockedOpen ? safety + 20 : safety + 10);
        g.letGo();
        g.session().advance(300);
        g.setSafe(false);
        g.rack(200);
        // The short stroke off safe throws out a chambered round where it reaches extraction
        // (the stop lying within 10 of it), and feeds one into an empty chamber on its way home
        // where it was drawn past the feed point (ar7090's stop lies 7 short of it); the rack then
        // throws out whatever is chambered: a live round for each stroke that found one.
        const double reach = safety + (lockedOpen ? 20 : 10);
        int ejected = extractsOnSafe ? 1 : 0;
        bool chambered = !extractsOnSafe;
        if (chambered && reach >= g.stop(g.travel().extract_x)) {
            ++ejected;
            chambered = false;
        }
        if (!chambered && reach > g.stop(g.travel().insert_x)) chambered = true;
        if (chambered) ++ejected;
        EXPECT_EQ(g.status("ejectedRounds").integer(), ejected);
        EXPECT_EQ(g.status("chamber").text(), "round");
    }
    EXPECT_GE(checked, 4) << "the rotating-bolt rifles stop the handle on safe";
}

// The handle is fixed to the bolt; the hand's stroke leans the gun by `pull_degree_per` per
// unit of travel and pushes it forward by `pull_offset_per` of it, and the gun is back at
// rest, exactly, once the bolt is home.
TEST(Bolt, TheStrokeLeansTheGunByThePullAsItStandsAndTheGunComesBackToRest) {
    for (const auto& id : gunsWithABolt()) {
        SCOPED_TRACE(id);
        Gun g(id);
        auto& gun = *g.h().gunGlobal;
        const double restX = gun.x, restDegree = gun.rotation;
        auto* handle = g.h().parts.get("cockhandle");
        const double handleDegree = handle ? handle->rotation : 0;
        const host::BoltTravel t = g.travel();
        double half = g.stop(t.end_x) / 2;
        g.grab();
        g.moveTo(half);
        ASSERT_DOUBLE_EQ(g.mech().boltTravel(), half);
        EXPECT_NEAR(gun.rotation - restDegree, t.pull_degree_per * half, 1e-9);
        EXPECT_NEAR(gun.x - restX, -t.pull_offset_per * half, 1e-9);
        if (handle) {
            EXPECT_DOUBLE_EQ(handle->rotation, handleDegree);
        }
        g.moveTo(0);
        g.letGo();
        g.session().advance(2000);
        EXPECT_DOUBLE_EQ(gun.rotation, restDegree);
        EXPECT_DOUBLE_EQ(gun.x, restX);
    }
}

// ak47: at the rear the bolt jolts the gun to its ready angle, which eases back to the pull's
// lean; let go, the bolt slams home and rocks the gun to the return angle, then it settles.
TEST(Bolt, ReadyJoltAndReturnRockOfTheRifle) {
    Gun g("ak47");
    auto& gun = *g.h().gunGlobal;
    const host::BoltTravel t = g.travel();
    ASSERT_TRUE(t.is_cocking_effect_revert);
    double end = g.stop(t.end_x);
    g.grab();
    g.moveTo(end);
    EXPECT_NEAR(gun.rotation, t.is_cocking_ready_degree, 1e-9);
    g.session().advance(200);
    EXPECT_NEAR(gun.rotation, t.pull_degree_per * end, 1e-9);
    g.letGo();
    // The furthest the gun turns the return's way.
    double way = t.pull_return_degree > 0 ? 1 : -1, peak = 0;
    for (int i = 0; i < 20; ++i) {
        g.session().advance(1000.0 / 60);
        peak = std::max(peak, gun.rotation * way);
    }
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_GT(peak, 0) << "the gun rocks the return's way";
    EXPECT_LE(peak, std::abs(t.pull_return_degree) + 1e-9);
    g.session().advance(500);
    EXPECT_DOUBLE_EQ(gun.rotation, 0);
}

// A self-loading bolt eased home by hand with a round riding stops at its jam stop and stays
// there, firing nothing; drawn back and let go, the spring drives the round home. A manual
// bolt is pushed home by hand and never jams.
TEST(Bolt, EasedHomeByHandTheRidingRoundJamsTheBolt) {
    struct Case {
        const char* gun;
        bool jams;
    };
    for (const Case& c :
         {Case{"ak47", true}, Case{"g17", true}, Case{"fmg9", true}, Case{"aw", false}}) {
        SCOPED_TRACE(c.gun);
        Gun g(c.gun);
        const host::BoltTravel t = g.travel();
        double jam = g.stop(t.jammed_x);
        g.grab();
        g.moveTo(g.stop(t.end_x));
        g.moveTo(0);
        if (!c.jams) {
            EXPECT_DOUBLE_EQ(g.mech().boltTravel(), 0);
            EXPECT_EQ(g.status("chamber").text(), "round");
            EXPECT_FALSE(g.status("isJammed").isTrue());
            continue;
        }
        EXPECT_DOUBLE_EQ(g.mech().boltTravel(), jam);
        EXPECT_TRUE(g.status("isJammed").isTrue());
        EXPECT_EQ(g.mech().roundsInFlight(), 1);
        g.letGo();
        g.session().advance(500);
        EXPECT_DOUBLE_EQ(g.mech().boltTravel(), jam);
        EXPECT_EQ(g.status("chamber").text(), "empty");
        g.mech().fireOnce();
        EXPECT_EQ(g.status("firedRounds").integer(), 0);
        g.rack(jam + 10);
        EXPECT_DOUBLE_EQ(g.mech().boltTravel(), 0);
        EXPECT_FALSE(g.status("isJammed").isTrue());
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.mech().roundsInFlight(), 0);
    }
}

// Where the bolt carries the case out of the port (ak47, alfaakl), the case moves and turns by
// the carried move's offset and angle over its time, asleep, and is thrown after; where it does
// not (g17) the case is thrown at once.
TEST(Bolt, ExtractedCaseIsCarriedOutOfThePortBeforeItIsThrown) {
    for (const char* id : {"ak47", "alfaakl", "g17"}) {
        SCOPED_TRACE(id);
        Gun g(id);
        g.rack(500);
        ASSERT_EQ(g.status("chamber").text(), "round");
        const host::BoltTravel t = g.travel();
        g.grab();
        g.moveTo(g.stop(t.extract_x) + 1);
        engine::Group* thrown = nullptr;
        for (size_t i = 1; i < g.h().extractAmmoGroup.size(); ++i)
            if (g.h().extractAmmoGroup[i]->isVisible) thrown = g.h().extractAmmoGroup[i].get();
        ASSERT_NE(thrown, nullptr);
        auto& group = *thrown;
        auto* body = g.session().physics().bodyOf(&group);
        ASSERT_NE(body, nullptr);
        if (!t.is_move_extract_ammo) {
            EXPECT_TRUE(body->isActive());
            continue;
        }
        // One frame of the carry has run since the step that crossed the extraction point.
        double k = (1000.0 / 60) / t.move_extract_time;
        auto* barrel = host::findRecord(g.h().parts.get("barrel"))->as<host::BarrelPoints>();
        double fromY = barrel->insert_y + t.extract_y_offset;
        EXPECT_FALSE(body->isActive());
        EXPECT_NEAR(group.y, fromY + t.move_extract_offset_y * k, 1e-6);
        EXPECT_NEAR(group.rotation, t.move_extract_rotation * k, 1e-6);
        g.session().advance(t.move_extract_time);
        EXPECT_TRUE(body->isActive());
    }
}

// The folding stock folds through its frames and unfolds back through them, a touch while it
// moves turns it back from where it stands, and a stock rebuilt while folded is drawn folded.
TEST(Bolt, FoldingStockRunsThroughItsFramesBothWays) {
    Gun g("aks74u");
    auto* stock = dynamic_cast<engine::Sprite*>(g.h().parts.get("stock"));
    ASSERT_NE(stock, nullptr);
    const int n = stock->length();
    ASSERT_GT(n, 2);
    auto tap = [&] {
        engine::TouchEvent e;
        e.phase = TouchPhase::Ended;
        g.mech().touchStock(e);
    };
    EXPECT_EQ(stock->sheetFrame(), 1);
    // Watches the frames shown over a second; true when every step moved the given way.
    auto watch = [&](int direction, int& last) {
        bool monotone = true;
        int between = 0;
        for (int i = 0; i < 60; ++i) {
            int before = stock->sheetFrame();
            g.session().advance(1000.0 / 60);
            int now = stock->sheetFrame();
            if ((now - before) * direction < 0) monotone = false;
            if (now > 1 && now < n) ++between;
        }
        last = stock->sheetFrame();
        return monotone && between > 2;
    };
    int last = 0;
    tap();
    EXPECT_TRUE(g.status("isStockFolded").isTrue());
    EXPECT_TRUE(watch(1, last));
    EXPECT_EQ(last, n);
    tap();
    EXPECT_FALSE(g.status("isStockFolded").isTrue());
    EXPECT_EQ(stock->sheetFrame(), n) << "unfolding starts from the folded frame";
    EXPECT_TRUE(watch(-1, last));
    EXPECT_EQ(last, 1);
    // Turned back halfway, it starts from the frame it shows.
    tap();
    g.session().advance(200);
    int halfway = stock->sheetFrame();
    ASSERT_GT(halfway, 1);
    ASSERT_LT(halfway, n);
    tap();
    EXPECT_EQ(stock->sheetFrame(), halfway);
    g.session().advance(1000);
    EXPECT_EQ(stock->sheetFrame(), 1);
    // Folded, then rebuilt: drawn folded, and the next touch unfolds it.
    tap();
    g.session().advance(1000);
    host::Request r = g.h().custom.requestFor("stock");
    g.session().module()->generateParts(r);
    stock = dynamic_cast<engine::Sprite*>(g.h().parts.get("stock"));
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->sheetFrame(), n);
    tap();
    g.session().advance(1000);
    EXPECT_EQ(stock->sheetFrame(), 1);
}

}  // namespace mechanism_bolt_test
