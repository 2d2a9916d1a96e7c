// The revolvers worked by hand: what a speedloader brings and what it leaves in the store, the
// lockwork that works only a closed cylinder, and spinning the open cylinder.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "app/play_runner.hpp"
#include "app/play_script.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"

namespace revolver_mechanism_test {

namespace {

std::vector<std::string> revolvers() {
    return gun_test::familyGunIds("revolver");
}

class Revolver {
  public:
    explicit Revolver(const std::string& gun) { loaded_ = session_.load(gun); }

    bool loaded() const { return loaded_; }
    host::Host& host() { return *session_.host(); }
    host::Store& store() { return session_.store(); }
    const std::string& id() const { return session_.gunId(); }
    std::string status(const std::string& key) { return host().gunStatus.get(key).text(); }
    int number(const std::string& key) { return host().gunStatus.get(key).integer(); }

    void play(const std::string& text) {
        app::play::Script script = app::play::parseScript(text);
        ASSERT_FALSE(script.error) << script.error->text();
        std::ostringstream out;
        auto error = app::play::runScript(session_, script.commands, out);
        ASSERT_FALSE(error) << error->text();
    }

    // The gun's store holds exactly one speedloader, of the gun's own part, with these rounds.
    int64_t onlySpeedloader(int rounds) {
        auto stored = store().magazines(id());
        std::optional<std::string> part = stored.empty() ? std::nullopt : stored.front().parts_id;
        for (const auto& m : stored) store().removeMag(id(), m.mag_id);
        return store().addMagazine(id(), part, rounds);
    }

    // A thumb on the hammer's spur (or on the single-action lever) drags it back by dx and
    // lets go. The spur is the top of the hammer: lower down another control may lie over it.
    void cockByHand(double dx) {
        auto* part = host().parts.get("crcocker");
        if (!part) part = host().parts.get("hammer");
        ASSERT_NE(part, nullptr);
        engine::Bounds b = part->contentBounds();
        double x = (b.xMin + b.xMax) / 2, y = b.yMin + 0.1 * (b.yMax - b.yMin);
        auto& touches = session_.stage().touches();
        touches.dispatch(engine::TouchPhase::Began, 3, x, y);
        for (int step = 1; step <= 10; ++step) {
            session_.advance(1000.0 / 60);
            touches.dispatch(engine::TouchPhase::Moved, 3, x + dx * step / 10, y);
        }
        touches.dispatch(engine::TouchPhase::Ended, 3, x + dx, y);
        session_.advance(100);
    }

    void fillChambers(int live) {
        auto& chambers = host().cylinderStatus;
        for (size_t i = 0; i < chambers.size(); ++i)
            chambers[i].ammo_status =
                int(i) < live ? host::ChamberRecord::Loaded : host::ChamberRecord::Empty;
    }

  private:
    app::GunSession session_;
    bool loaded_ = false;
};

const char* const kOpen = "tap magazinecatch\nwait 500\n";

}  // namespace

// A speedloader puts one round into each empty chamber and never more; rounds it cannot place
// stay on it in the store. Emptied, it goes back into the pouch, empty, to be loaded again.
TEST(RevolverMechanism, SpeedloaderFillsOnlyTheEmptyChambers) {
    constexpr int kAll = -1;  // every chamber of the gun
    struct Case {
        int emptyBefore, onLoader, placed;
        int leftInStore;  // on the speedloader, back in the pouch
    };
    const Case cases[] = {
        {kAll, kAll, kAll, 0}, {2, 6, 2, 4}, {kAll, 1, 1, 0},
        {kAll, 0, 0, 0},       {0, 6, 0, 6}, {1, 9, 1, 8},
    };
    for (const auto& gun : revolvers()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(gun + " with " + std::to_string(c.emptyBefore) + " empty and " +
                         std::to_string(c.onLoader) + " on the loader");
            Revolver r(gun);
            ASSERT_TRUE(r.loaded());
            const int n = r.number("maxCylinderHole");
            auto all = [n](int v) { return v == kAll ? n : v; };
            r.play(kOpen);
            ASSERT_EQ(r.status("cylinder"), "open");
            const int liveBefore = n - all(c.emptyBefore);
            r.fillChambers(liveBefore);
            const int64_t loader = r.onlySpeedloader(all(c.onLoader));
            r.play("tap cylinder\nwait 1200\n");
            int live = 0;
            for (const auto& chamber : r.host().cylinderStatus)
                live += chamber.ammo_status == host::ChamberRecord::Loaded;
            EXPECT_EQ(live, liveBefore + all(c.placed));
            EXPECT_EQ(r.status("speedloader"), "none");
            auto stored = r.store().magazines(gun);
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(stored[0].mag_id, loader);
            EXPECT_EQ(stored[0].num, c.leftInStore);
            // The rounds in the cylinder are shown and saved as they change.
            if (all(c.placed) > 0) {
                EXPECT_EQ(r.number("nowCylinderInsertNum"), live);
                EXPECT_EQ(r.store().getMygunOption(gun, "inserted_ammo_num")->num, live);
            }
        }
    }
}

// The hammer and trigger work only a closed cylinder; a cylinder the hammer locks cannot be
// let out with the hammer cocked; a hammer let go short of full cock falls without a shot; the
// latch pressed with the cylinder out lets nothing go and says so.
TEST(RevolverMechanism, LockworkWorksOnlyAClosedCylinder) {
    for (const auto& gun : revolvers()) {
        SCOPED_TRACE(gun);
        Revolver r(gun);
        ASSERT_TRUE(r.loaded());
        const auto* cyl = host::findRecord(r.host().parts.get("cylinder"))->as<host::Cylinder>();
        ASSERT_NE(cyl, nullptr);

        r.cockByHand(10);
        EXPECT_EQ(r.status("hammer"), "down");
        EXPECT_EQ(r.number("firedRounds"), 0);

        r.cockByHand(60);
        ASSERT_EQ(r.status("hammer"), "cocked");
        r.play(kOpen);
        EXPECT_EQ(r.status("cylinder"), cyl->is_hammer_lock ? "closed" : "open");
        if (cyl->is_hammer_lock) r.play("tap trigger\nwait 300\n" + std::string(kOpen));
        ASSERT_EQ(r.status("cylinder"), "open");

        // The latch pressed again has nothing to let go, and says the cylinder is out.
        std::vector<std::string> said;
        r.host().gunStatus.subscribe("revolver mechanism test",
                                     [&said](const std::string& key, const host::Value& v) {
                                         if (key == "notice") said.push_back(v.text());
                                     });
        r.play(kOpen);
        EXPECT_EQ(r.status("cylinder"), "open");
        EXPECT_EQ(said, std::vector<std::string>{"cylinder_open"});
        r.host().gunStatus.unsubscribe("revolver mechanism test");

        // Out of the frame the trigger, hammer and lever do nothing.
        const std::string hammer = r.status("hammer");
        const int chamber = r.number("chamberNo");
        r.play("tap trigger\nwait 300\n");
        r.cockByHand(60);
        EXPECT_EQ(r.status("hammer"), hammer);
        EXPECT_EQ(r.number("chamberNo"), chamber);
        EXPECT_EQ(r.status("trigger"), "rest");
        const int fired = r.number("firedRounds");

        // Closed again, a double-action pull turns and fires.
        r.play("tap crane\nwait 400\ntap trigger\nwait 300\n");
        EXPECT_EQ(r.status("cylinder"), "closed");
        EXPECT_EQ(r.number("firedRounds"), fired + 1);
    }
}

// A drag on the open cylinder spins it a chamber per 15 units, either way; a tap on the closed
// cylinder only shows its hint.
TEST(RevolverMechanism, SpinningTheOpenCylinderTurnsTheChambers) {
    for (const auto& gun : revolvers()) {
        SCOPED_TRACE(gun);
        Revolver r(gun);
        ASSERT_TRUE(r.loaded());
        const int n = r.number("maxCylinderHole");
        const int start = r.number("chamberNo");
        r.play("tap cylinder\nwait 100\n");
        EXPECT_EQ(r.status("cylinder"), "closed");
        r.play(std::string(kOpen) + "drag cylinder 0 45\nwait 600\n");
        EXPECT_EQ(r.number("chamberNo"), (start - 1 + 3) % n + 1);
        r.play("drag cylinder 0 -30\nwait 600\n");
        EXPECT_EQ(r.number("chamberNo"), (start - 1 + 1) % n + 1);
        EXPECT_EQ(r.status("cylinderStatus"), std::string(size_t(n), 'R'));
    }
}

// The open cylinder shows what each chamber holds: a live round with its bullet, a fired case
// with its mouth open where the bullet was. Both are read at the bullet's middle, a little
// behind its point (every round lies point to the left).
TEST(RevolverMechanism, OpenCylinderShowsFiredCasesAsCases) {
    for (const auto& gun : revolvers()) {
        SCOPED_TRACE(gun);
        Revolver r(gun);
        ASSERT_TRUE(r.loaded());
        auto& chambers = r.host().cylinderStatus;
        for (size_t i = 0; i < chambers.size(); ++i)
            chambers[i].ammo_status =
                i % 2 ? host::ChamberRecord::Loaded : host::ChamberRecord::Spent;
        r.play(kOpen);
        ASSERT_EQ(r.status("cylinder"), "open");
        const auto& images = r.host().parts.list("magazine_ammo");
        for (size_t i = 0; i < chambers.size() && i < images.size(); ++i) {
            auto* round = dynamic_cast<engine::Image*>(images[i].get());
            ASSERT_TRUE(round && round->isVisible && round->texture()) << "chamber " << i + 1;
            const engine::TextureRegion& frame = round->region();
            const int x = int(frame.x + frame.w * 0.15), y = int(frame.y + frame.h / 2);
            const bool drawn = (round->texture()->pixel(x, y) & 0xff) > 128;
            EXPECT_EQ(drawn, chambers[i].ammo_status == host::ChamberRecord::Loaded)
                << "chamber " << i + 1;
        }
    }
}

// Swinging the cylinder out and in, any number of times, leaves every piece of the gun drawn in
// the order it was drawn before: the crane and the ejector rod keep their places about the
// cylinder.
TEST(RevolverMechanism, OpeningTheCylinderKeepsTheStacking) {
    for (const auto& gun : revolvers()) {
        SCOPED_TRACE(gun);
        Revolver r(gun);
        ASSERT_TRUE(r.loaded());
        // Each drawn object by the name the gun keeps it under (a group by its layer place).
        auto stacking = [&] {
            std::map<const engine::DisplayObject*, std::string> names;
            for (const auto& name : r.host().parts.names()) names[r.host().parts.get(name)] = name;
            std::vector<std::string> order;
            for (const engine::Group* g : {r.host().gunMain.get(), r.host().magazineGroup.get()})
                for (size_t i = 0; i < g->numChildren(); ++i) {
                    auto it = names.find(g->child(i).get());
                    order.push_back(it != names.end() ? it->second : "#" + std::to_string(i));
                }
            return order;
        };
        const auto before = stacking();
        for (int n = 1; n <= 3; ++n) {
            r.play(std::string(kOpen) + "tap crane\nwait 500\n");
            ASSERT_EQ(r.status("cylinder"), "closed") << "after opening " << n;
            EXPECT_EQ(stacking(), before) << "after opening " << n;
        }
    }
}

}  // namespace revolver_mechanism_test
