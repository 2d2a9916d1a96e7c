// The gun comes back as the user left it: over every gun, each pose the hand leaves it in (the
// bolt racked, drawn back or held open, locked back by its handle or jammed on a riding round,
// the hammer cocked, lowered or fallen, a round or a case in the chamber, a revolver's fired
// cases in its cylinder, each selector and safety position) is built again after a restart with
// the same status, the same rounds and the same drawn pose; and a part fitted in that pose takes
// it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/play_runner.hpp"
#include "app/play_script.hpp"
#include "engine/sprite.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_invariants.hpp"

namespace pose_memory_test {

namespace {

// The status keys of the pose, and of the rounds beside it.
const char* const kPoseKeys[] = {"bolt",
                                 "boltX",
                                 "isBoltstopEnabled",
                                 "hammer",
                                 "chamber",
                                 "chamberNo",
                                 "cylinderStatus",
                                 "selectedNo",
                                 "selectedFireNum",
                                 "isSafety",
                                 "safetyNo",
                                 "boltHandle",
                                 "nowMagazineInsertNum",
                                 "isMagazineInserted"};
// Flags a gun sets only once they are first true: unset is false.
const char* const kPoseFlags[] = {"isHandleLocked", "isJammed"};

// The parts that show the pose, and the groups that carry them.
const char* const kPoseParts[] = {"hammer", "boltstop",      "boltstop2",  "selector",
                                  "safety", "burstselector", "bolt",       "cockhandle",
                                  "cocker", "cockerGroup",   "barrelGroup"};

struct Seen {
    std::string status;  // the pose's keys, and the rounds
    std::string turned;  // the angle each part of the pose stands at and the frame it shows
    // Where each stands in the gun (a gun built again is placed on the screen afresh), through
    // every group that carries it; those riding in the cocker group apart.
    std::string placed, placedInCocker;

    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.status << "\n" << s.turned << s.placed << s.placedInCocker;
}

Seen seen(app::GunSession& s) {
    host::Host& h = *s.host();
    nlohmann::json status;
    for (const char* key : kPoseKeys) status[key] = h.gunStatus.get(key).toJson();
    for (const char* key : kPoseFlags) status[key] = h.gunStatus.get(key).isTrue();
    // The rounds the gun and its magazines hold (those fired and thrown out are counted from
    // the build, and by the box).
    status["rounds"] = gun_invariants::roundsAccountedFor(s) -
                       h.gunStatus.get("firedRounds").integer() -
                       h.gunStatus.get("ejectedRounds").integer();
    status["box"] = h.pouch.box();
    std::ostringstream turned, placed, placedInCocker;
    for (const char* name : kPoseParts) {
        engine::DisplayObject* o = h.parts.get(name);
        if (!o) o = h.group(name);
        if (!o) continue;
        turned << name << " rotation " << o->rotation;
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(o))
            turned << " frame " << sprite->frame();
        turned << "\n";
        // A group that places its children by their bounds leaves their own places its concern.
        const engine::Point at = gun_test::inLayer(*o, h.gunGlobal.get());
        (gun_test::isUnder(*o, h.cockerGroup.get()) ? placedInCocker : placed)
            << name << " at " << at.x << "," << at.y << "\n";
    }
    // A round riding in front of the bolt stands where the bolt holds it.
    if (const engine::DisplayObject* round = h.parts.item("insert_ammo", 1);
        round && round->isVisible)
        turned << "riding round at " << round->x << "," << round->y << "\n";
    return {status.dump(), turned.str(), placed.str(), placedInCocker.str()};
}

// Runs the lines on the gun and lets it settle; false where the gun lacks a part they touch.
bool handle(app::GunSession& s, const std::string& lines) {
    std::ostringstream out;
    app::play::Script script = app::play::parseScript(lines + "\nwait 700\n");
    EXPECT_FALSE(script.error) << lines;
    return !app::play::runScript(s, script.commands, out);
}

// Takes the gun down as quitting does and builds it again from the store.
void restart(app::GunSession& s) {
    const std::string gun = s.gunId();
    s.unload();
    ASSERT_TRUE(s.load(gun));
}

// How many positions the lever `part` has (0 without one).
int positionsOf(host::Host& h, const char* part) {
    const host::PartRecord* rec = host::findRecord(h.parts.get(part));
    if (!rec) return 0;
    if (const auto* sel = rec->as<host::Selector>()) return int(sel->positions.size());
    if (const auto* safety = rec->as<host::PushSafety>()) return int(safety->positions.size());
    return 0;
}

// The handle drawn to the end of its stroke and lifted into its notch (elsewhere, a rack).
const char* const kLockHandleBack = "down 0 cockhandle\nmove 0 300 0\nmove 0 0 -15\nup 0";
// The bolt drawn back and eased home by hand: a self-loading bolt jams on the round it strips
// (a bolt worked by hand closes on it).
const char* const kEaseBoltHome = "down 0 cockhandle\nmove 0 300 0\nmove 0 -300 0\nup 0";

// The handling that leaves each pose, in turn: each step goes on from where the last left it.
std::vector<std::string> handlingSteps(host::Host& h) {
    std::vector<std::string> steps = {
        "",                                       // as first built
        "drag cockhandle 300 0",                  // racked, or a manual bolt left drawn back
        "drag cockhandle -300 0",                 // a manual bolt pushed home on a round
        "drag hammer -300 0\ndrag hammer 300 0",  // a hammer lowered, then thumbed back
        "hold trigger 40 0 100",                  // fired, or the hammer dropped on nothing
        "drag hammer 12 0",                       // a hammer thumbed to half cock where it has one
        kEaseBoltHome,                            // jammed on the round it strips
        kLockHandleBack,                          // locked back from the jam, the round riding
        "tap cockhandle",                         // pressed out of the notch: home, chambering
        kLockHandleBack,                          // locked back on the extracted round
        "tap cockhandle",                         // home again, chambering the next round
        "restart chamber=case hammer=down",       // a spent case left in the chamber
    };
    for (const char* lever : {"selector", "safety"})
        for (int i = 0; i < positionsOf(h, lever); ++i)
            steps.push_back(std::string("tap ") + lever);
    return steps;
}

// The magazine in the gun emptied into the box, so that a racked slide stays held open.
void emptyMagazine(app::GunSession& s) {
    host::Host& h = *s.host();
    const host::Value& id = h.gunStatus.get("nowMagazineMagID");
    const int rounds = h.gunStatus.get("nowMagazineInsertNum").integer();
    if (id.isNumber() && rounds > 0) h.pouch.unloadRound(int64_t(id.number()), rounds);
}

}  // namespace

// Every gun on its own case, so that the guns are handled side by side.
class PoseAfterRestart : public testing::TestWithParam<std::string> {};

TEST_P(PoseAfterRestart, EveryPoseTheHandLeavesComesBackAsItWas) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    std::vector<std::string> steps = handlingSteps(*s.host());
    steps.push_back("held open");
    for (const std::string& step : steps) {
        SCOPED_TRACE(step);
        if (step == "held open") {
            emptyMagazine(s);
            if (!handle(s, "drag cockhandle 300 0")) continue;
        } else if (!handle(s, step)) {
            continue;
        }
        const Seen left = seen(s);
        restart(s);
        EXPECT_EQ(seen(s), left);
        s.advance(300);
        EXPECT_EQ(seen(s).status, left.status) << "a frame later";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, PoseAfterRestart,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// A part fitted in a pose takes it: the gun keeps the status it had, and the new part is drawn
// as the same gun built again with it in that pose.
class PoseAfterRefit : public testing::TestWithParam<std::string> {};

TEST_P(PoseAfterRefit, EachCategoryFittedInEachPoseKeepsIt) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    host::Host* h = s.host();
    std::vector<std::string> categories;
    for (const std::string& category : s.module()->createPartsList())
        if (category != "magazine" && category != "accessory" &&
            !s.catalogue().alternatives(s.gunId(), category).empty())
            categories.push_back(category);
    const std::string poses[] = {"drag cockhandle 300 0",
                                 "tap selector",
                                 kEaseBoltHome,
                                 kLockHandleBack,
                                 "tap cockhandle",
                                 "held open",
                                 "restart chamber=case hammer=down"};
    for (const std::string& pose : poses) {
        SCOPED_TRACE(pose);
        s.module()->resetParts(true);
        if (pose == "held open") {
            emptyMagazine(s);
            if (!handle(s, "drag cockhandle 300 0")) continue;
        } else if (!handle(s, pose)) {
            continue;
        }
        for (const std::string& category : categories) {
            SCOPED_TRACE(category);
            h = s.host();
            const Seen before = seen(s);
            h->custom.fit(category,
                          s.catalogue().alternatives(s.gunId(), category).front()->parts_id);
            const Seen fitted = seen(s);
            EXPECT_EQ(fitted.status, before.status);
            restart(s);
            // A part fitted into the cocker group keeps the corner the group's first build
            // settled, so it may stand apart from where a fresh build puts it; its turn and
            // frame are its pose.
            const Seen built = seen(s);
            EXPECT_EQ(built.status, fitted.status);
            EXPECT_EQ(built.turned, fitted.turned);
            EXPECT_EQ(built.placed, fitted.placed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, PoseAfterRefit,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// A pose the gun cannot take as stored (a jam without its round, a notch the bolt lacks, a
// cylinder whose rounds the count does not match) is built as near it as the rounds allow: the
// count stands, no round made or lost.
TEST(PoseAsStored, APoseTheRoundsDoNotBearIsBuiltAsTheRoundsAllow) {
    struct Case {
        const char* what;
        const char* gun;
        host::GunPose pose;
        int counted;  // the chambered round, or a revolver's live rounds
        const char* bolt;
        const char* chamber;  // a revolver's cylinder
    };
    auto bolted = [](const char* bolt, double x, const char* chamber) {
        host::GunPose p;
        p.bolt = bolt;
        p.bolt_x = x;
        p.hammer = "cocked";
        p.chamber = chamber;
        return p;
    };
    auto cylinder = [](const char* letters) {
        host::GunPose p;
        p.hammer = "down";
        p.cylinder = letters;
        p.chamber_no = 1;
        return p;
    };
    const Case cases[] = {
        {"a jam whose round is not counted", "g17", bolted("jammed", 131, "round"), 0, "closed",
         "empty"},
        {"a jam on a bolt worked by hand", "aw", bolted("jammed", 30, "round"), 1, "closed",
         "round"},
        {"a handle locked back on a bolt without the notch", "ak47", bolted("locked", 150, "round"),
         1, "closed", "round"},
        {"rounds the count no longer holds", "2006m", cylinder("RRCC--"), 1, "closed", "R-CC--"},
        {"rounds the letters leave out", "2006m", cylinder("C-----"), 3, "closed", "CRRR--"},
        {"rounds where only cases stood", "2006m", cylinder("CCCCCC"), 2, "closed", "RRCCCC"},
        {"a cylinder of another size", "2006m", cylinder("RC"), 3, "closed", "RRR---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::GunSession s;
        ASSERT_TRUE(s.load(c.gun));
        const bool revolver = !s.host()->cylinderStatus.empty();
        s.unload();
        host::Store& store = s.store();
        store.setPose(c.gun, c.pose);
        store.setMygunOption(c.gun, revolver ? "inserted_ammo_num" : "chambered_round", c.counted);
        ASSERT_TRUE(s.load(c.gun));
        host::Host& h = *s.host();
        EXPECT_EQ(h.gunStatus.get("bolt").text(), c.bolt);
        EXPECT_FALSE(h.gunStatus.get("isJammed").isTrue());
        EXPECT_FALSE(h.gunStatus.get("isHandleLocked").isTrue());
        if (revolver) {
            EXPECT_EQ(h.gunStatus.get("cylinderStatus").text(), c.chamber);
            EXPECT_EQ(h.gunStatus.get("nowCylinderInsertNum").integer(), c.counted);
        } else {
            EXPECT_EQ(h.gunStatus.get("chamber").text(), c.chamber);
            EXPECT_EQ(h.actions.mechanism.roundsInFlight(), 0);
            EXPECT_EQ(store.getMygunOption(c.gun, "chambered_round"),
                      (host::OptionRecord{double(c.counted)}));
        }
    }
}

}  // namespace pose_memory_test
