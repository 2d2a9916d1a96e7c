// The reasons the mechanism gives when a touch on a part that moves does nothing, as `gunsim
// play` prints them: each refusal of every family says its own reason once, and a touch that
// does its job says nothing.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "app/play_runner.hpp"
#include "app/play_script.hpp"
#include "engine/shapes.hpp"
#include "host/host.hpp"
#include "host/store.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_ready.hpp"

namespace notice_test {

namespace {

// A gun worked by play scripts, with the notices each script made the runner print.
class Drill {
  public:
    explicit Drill(const std::string& gun) { loaded_ = session_.load(gun); }
    bool loaded() const { return loaded_; }
    app::GunSession& session() { return session_; }
    host::Host& host() { return *session_.host(); }

    // Runs the script; returns the reasons said, in order, or why a line could not run.
    std::vector<std::string> run(const std::string& script) {
        app::play::Script parsed = app::play::parseScript(script);
        if (parsed.error) return {"script: " + parsed.error->reason};
        std::ostringstream out;
        if (auto error = app::play::runScript(session_, parsed.commands, out))
            return {"line " + std::to_string(error->line) + ": " + error->reason};
        std::vector<std::string> said;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("notice ", 0) == 0) said.push_back(line.substr(7));
        return said;
    }

  private:
    app::GunSession session_;
    bool loaded_ = false;
};

// Takes every magazine out of the gun's store, the one just let go included.
void emptyStore(Drill& d) {
    host::Store& store = d.session().store();
    for (const auto& m : store.magazines(d.host().activeGunID))
        store.removeMag(d.host().activeGunID, m.mag_id);
}

}  // namespace

// A case per refusal, over guns of every family, and the touches beside them that do their job
// and say nothing: the state is set up by a script (and, where no touch can, by the store), then
// one touch is made.
TEST(Notice, EachRefusalSaysItsReasonAndAWorkingTouchSaysNothing) {
    struct Case {
        const char* gun;
        const char* setup;
        std::function<void(Drill&)> prepare;
        const char* touch;
        const char* said;  // "" for nothing
    };
    const Case cases[] = {
        // Rotating-bolt rifle: safe, bolt held back, hammer down, a short and a blocked stroke.
        {"ak47", "tap selector\ntap selector\n", {}, "tap trigger\nwait 100\n", "safe"},
        {"ak47", "", {}, "tap trigger\nwait 100\n", "uncocked"},
        // With nothing left to chamber, drawing the bolt would not help: the gun is empty.
        {"ak47", "unload 1 30\n", {}, "tap trigger\nwait 100\n", "empty"},
        {"ak47", "down 1 cockhandle\nmove 1 140 0\n", {}, "tap trigger\nwait 100\n", "bolt_open"},
        {"ak47", "", {}, "drag cockhandle 20 0\nwait 300\n", "short_stroke"},
        {"ak47",
         "tap selector\ntap selector\n",
         {},
         "drag cockhandle 140 0\nwait 300\n",
         "safety_blocks_bolt"},
        {"ak47", "", {}, "drag cockhandle 140 0\nwait 300\n", ""},
        {"ak47", "drag cockhandle 140 0\nwait 300\n", {}, "tap trigger\nwait 100\n", ""},
        // Slide pistol: no magazine left to bring; with one stored the catch brings it.
        {"g17", "tap magazinecatch\nwait 600\n", emptyStore, "tap magazinecatch\nwait 600\n",
         "no_magazine"},
        {"g17", "tap magazinecatch\nwait 600\n", {}, "tap magazinecatch\nwait 600\n", ""},
        {"g17", "", {}, "drag cockhandle 8 0\nwait 300\n", "short_stroke"},
        // Folding carrier: folded, the guard closes over the trigger.
        {"fmg9",
         "tap grip\nwait 1000\ndrag cockhandle 130 0\nwait 300\n",
         {},
         "tap trigger\nwait 100\n",
         "folded"},
        // Bolt action: the handle lifted leaves the trigger dead and the safety fixed; on safe
        // the handle cannot be lifted.
        {"aw", "drag cocker 200 0\n", {}, "tap trigger\nwait 100\n", "bolt_open"},
        {"aw", "drag cocker 200 0\n", {}, "tap selector\n", "safety_bolt_open"},
        {"aw", "tap selector\n", {}, "drag cocker 200 0\n", "safety_blocks_bolt"},
        {"aw", "drag cocker 200 0\ndrag cocker -200 0\n", {}, "tap trigger\nwait 100\n", ""},
        // Loaded a round at a time: the open port takes a round into the chamber, and none
        // over a chambered round into a full magazine.
        {"aw50", "drag cocker 200 0\n", {}, "tap ejectionport\n", ""},
        {"aw50",
         "drag cocker 200 0\ntap ejectionport\n",
         {},
         "tap ejectionport\n",
         "magazine_full"},
        // Revolver: the cylinder out stops trigger and hammer; a cocked hammer locks the
        // cylinder; a full cylinder takes no speedloader.
        {"2006m", "tap magazinecatch\nwait 1000\n", {}, "tap trigger\nwait 100\n", "cylinder_open"},
        {"2006m", "tap magazinecatch\nwait 1000\n", {}, "tap hammer\n", "cylinder_open"},
        {"2006m", "drag hammer 60 0\n", {}, "tap magazinecatch\nwait 500\n", "hammer_cocked"},
        {"2006m",
         "tap magazinecatch\nwait 1000\n",
         {},
         "tap cylinder\nwait 100\n",
         "no_empty_chamber"},
        {"2006m", "", {}, "tap trigger\nwait 300\n", ""},
        // A frame safety goes on only over a cocked hammer.
        {"cz75b", "", {}, "tap selector\n", "safety_hammer"},
        {"cz75b", "drag hammer 120 0\nwait 300\n", {}, "tap selector\n", ""},
        // A hammer pistol's locked firing pin: the hammer falls and nothing fires.
        {"brenten",
         "drag cockhandle 300 0\nwait 400\ntap firelock\n",
         {},
         "tap trigger\nwait 400\n",
         "firing_pin_locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + ": " + c.setup + "then " + c.touch);
        Drill d(c.gun);
        ASSERT_TRUE(d.loaded());
        std::vector<std::string> before = d.run(c.setup);
        for (const std::string& s : before) ASSERT_EQ(s.find(':'), std::string::npos) << s;
        if (c.prepare) c.prepare(d);
        std::vector<std::string> want;
        if (*c.said) want.push_back(c.said);
        EXPECT_EQ(d.run(c.touch), want);
    }
}

// Every gun with a safe position it can be set to: a press on the trigger on safe says so, once.
TEST(Notice, EveryGunOnSafeSaysSoAtTheTrigger) {
    int guns = 0;
    for (const auto* gun : layouts::registeredGuns()) {
        SCOPED_TRACE(gun->id);
        Drill d(gun->id);
        ASSERT_TRUE(d.loaded());
        auto* lever = d.host().parts.get("selector");
        const host::Selector* sel = host::recordOf<host::Selector>(lever);
        // An image-less stand-in is the safety of a gun that has none to set.
        if (!sel || !dynamic_cast<const engine::Image*>(lever)) continue;
        bool hasSafe = false;
        for (const auto& p : sel->positions) hasSafe = hasSafe || p.is_safety;
        if (!hasSafe) continue;
        ++guns;
        for (size_t i = 0; i < sel->positions.size(); ++i) {
            if (d.host().gunStatus.get("isSafety").isTrue()) break;
            std::vector<std::string> said = d.run("tap selector\n");
            // A frame safety that goes on only over a cocked hammer: the thumb cocks it first.
            if (said == std::vector<std::string>{"safety_hammer"}) {
                d.run("drag hammer 150 0\nwait 300\n");
                ASSERT_EQ(d.host().gunStatus.get("hammer").text(), "cocked");
                said = d.run("tap selector\n");
            }
            ASSERT_EQ(said, std::vector<std::string>{});
        }
        ASSERT_TRUE(d.host().gunStatus.get("isSafety").isTrue());
        gun_test::latchGripSafety(d.host());
        EXPECT_EQ(d.run("tap trigger\nwait 100\n"), std::vector<std::string>{"safe"});
    }
    EXPECT_GT(guns, 0);
}

}  // namespace notice_test
