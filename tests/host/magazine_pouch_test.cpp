// The magazine model: which stored magazine is in the gun, the rounds in each, and the box of
// rounds they come from, through firing, dropping, inserting, reopening the store, restarting,
// choosing a magazine part, adding, removing, loading, unloading and over-full records.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/dump.hpp"
#include "app/gun_session.hpp"
#include "app/play_runner.hpp"
#include "app/play_script.hpp"
#include "host/host.hpp"
#include "host/round_box.hpp"
#include "host/store.hpp"
#include "layouts/registry.hpp"
#include "tests/temp_dir.hpp"

namespace magazine_pouch_test {

namespace {

// A gun on a store file, worked by play-script lines as the user's fingers would.
class PouchGun {
  public:
    PouchGun(const std::filesystem::path& store, std::string gun) : store_(store), gun_(gun) {
        open();
    }

    // Closes the app and opens it again on the same file.
    void reopen() {
        runner_.reset();
        session_.reset();
        open();
    }
    // Opens another gun and comes back to this one, as the chooser does.
    void switchGuns(const std::string& other) {
        runner_.reset();
        ASSERT_TRUE(session_->load(other));
        ASSERT_TRUE(session_->load(gun_));
        runner_.emplace(*session_, out_);
    }

    // One step of a table: "reopen" closes the app and opens it again, "switch" opens g17 and
    // comes back, anything else is lines of a play script, which must all run.
    void step(const std::string& lines) {
        if (lines == "reopen")
            reopen();
        else if (lines == "switch")
            switchGuns("g17");
        else
            EXPECT_EQ(run(lines), "");
    }

    // Runs the lines; the first refusal, or "".
    std::string run(const std::string& lines) {
        app::play::Script script = app::play::parseScript(lines);
        if (script.error) return script.error->text();
        for (const auto& c : script.commands)
            if (std::string problem = runner_->run(c.action); !problem.empty()) return problem;
        runner_->finish();
        return "";
    }

    host::Host& host() { return *session_->host(); }
    host::Store& store() { return session_->store(); }
    std::string notices() const { return notices_.str(); }
    // What the runner printed: "notice REASON" lines for touches the gun refused.
    std::string said() const { return out_.str(); }

    // Every round the gun was given is somewhere: held, riding to the chamber, fired or on the
    // floor; the count of the box is that sum.
    void expectRoundsWhole() {
        host::RoundBox box(store(), gun_);
        const int64_t accounted = box.held() + host().actions.mechanism.roundsInFlight() +
                                  box.firedRounds() + box.floorRounds();
        EXPECT_EQ(accounted, box.taken()) << "held " << box.held() << " fired " << box.firedRounds()
                                          << " floor " << box.floorRounds();
    }

    // The magazine the store has in the gun is the one the gun shows.
    std::optional<int64_t> inGun() {
        const auto stored = store().magazineInGun(gun_).mag_id;
        const host::Value& shown = host().gunStatus.get("nowMagazineMagID");
        EXPECT_EQ(stored.has_value(), shown.isNumber());
        if (stored && shown.isNumber()) {
            EXPECT_EQ(double(*stored), shown.number());
            EXPECT_TRUE(host().gunStatus.get("isMagazineInserted").isTrue());
        }
        return stored;
    }

    std::map<int64_t, int> rounds() {
        std::map<int64_t, int> out;
        for (const auto& m : store().magazines(gun_)) out[m.mag_id] = m.num;
        return out;
    }

  private:
    void open() {
        app::SessionOptions o;
        o.storePath = store_;
        o.notices = &notices_;
        session_.emplace(o);
        ASSERT_TRUE(session_->load(gun_));
        runner_.emplace(*session_, out_);
    }

    std::filesystem::path store_;
    std::string gun_;
    std::ostringstream notices_, out_;
    std::optional<app::GunSession> session_;
    std::optional<app::play::Runner> runner_;
};

constexpr const char* kRack = "drag cockhandle 140 0\nwait 300\n";

// A store as an older build, or a hand on the file, may have left it: the default magazines
// handed out and used up, these magazines in it, and what `more` writes.
void seedStore(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, int>>& magazines,
               const std::function<void(host::Store&)>& more = {}) {
    std::ostringstream quiet;
    auto store = host::Store::open(path, quiet);
    store->loadDefaultMag("ak47", "magazine01", 0, 0);
    for (const auto& [part, rounds] : magazines) store->addMagazine("ak47", part, rounds);
    if (more) more(*store);
}

// One user's evening with an ak47 (three 30-round magazines at the start, 90 rounds from the
// box), a step at a time: after each, which magazine is in the gun, what each holds, the box.
TEST(MagazinePouch, EveryStepKeepsTheRoundsWholeAndTheMagazineWhereTheUserLeftIt) {
    gun_test::TempDir dir("pouch");
    PouchGun gun(dir.store(), "ak47");
    struct Step {
        const char* what;
        std::string lines;  // "switch" gives g17's magazines ids 4 to 6
        std::optional<int64_t> inGun;
        std::map<int64_t, int> rounds;  // every stored magazine
        int64_t box;
    };
    const Step steps[] = {
        {"first start", "", 1, {{1, 30}, {2, 30}, {3, 30}}, 90},
        {"fire",
         std::string(kRack) + "tap selector\ntap trigger\nwait 400\ntap trigger\nwait 400",
         1,
         {{1, 27}, {2, 30}, {3, 30}},
         90},
        {"drop", "tap magazinecatch\nwait 500", std::nullopt, {{1, 27}, {2, 30}, {3, 30}}, 90},
        {"reopen", "reopen", std::nullopt, {{1, 27}, {2, 30}, {3, 30}}, 90},
        {"switch", "switch", std::nullopt, {{1, 27}, {2, 30}, {3, 30}}, 90},
        {"insert the fullest", "tap magazinecatch\nwait 500", 2, {{1, 27}, {2, 30}, {3, 30}}, 90},
        {"restart", "restart", 2, {{1, 27}, {2, 30}, {3, 30}}, 90},
        {"choose a part none is stored of",
         "fit magazine magazine03",
         7,
         {{1, 27}, {2, 30}, {3, 30}, {7, 0}},
         90},
        {"load the one in the gun", "load 7 40", 7, {{1, 27}, {2, 30}, {3, 30}, {7, 40}}, 130},
        {"unload it", "unload 7 15", 7, {{1, 27}, {2, 30}, {3, 30}, {7, 25}}, 115},
        {"choose the default part back",
         "fit magazine default",
         2,
         {{1, 27}, {2, 30}, {3, 30}, {7, 25}},
         115},
        {"add", "pouch add magazine02", 2, {{1, 27}, {2, 30}, {3, 30}, {7, 25}, {8, 0}}, 115},
        {"load a spare", "load 8 20", 2, {{1, 27}, {2, 30}, {3, 30}, {7, 25}, {8, 20}}, 135},
        {"unload it empty and remove it",
         "unload 8 20\npouch remove 8",
         2,
         {{1, 27}, {2, 30}, {3, 30}, {7, 25}},
         115},
        {"fire from the one in",
         "tap trigger\nwait 400",
         2,
         {{1, 27}, {2, 29}, {3, 30}, {7, 25}},
         115},
        {"empty the one in", "unload 2 29", 2, {{1, 27}, {2, 0}, {3, 30}, {7, 25}}, 86},
        {"restart", "restart", 2, {{1, 27}, {2, 0}, {3, 30}, {7, 25}}, 86},
        {"switch", "switch", 2, {{1, 27}, {2, 0}, {3, 30}, {7, 25}}, 86},
        {"drop, choose the next, insert it",
         "tap magazinecatch\nwait 500\npouch next 1\n"
         "tap magazinecatch\nwait 500",
         1,
         {{1, 27}, {2, 0}, {3, 30}, {7, 25}},
         86},
        {"reopen", "reopen", 1, {{1, 27}, {2, 0}, {3, 30}, {7, 25}}, 86},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        gun.step(step.lines);
        EXPECT_EQ(gun.inGun(), step.inGun);
        EXPECT_EQ(gun.rounds(), step.rounds);
        EXPECT_EQ(gun.host().pouch.box(), step.box);
        gun.expectRoundsWhole();
    }
}

// Choosing a magazine part fits the one the user chose to go in next where it is of that part,
// not merely the fullest.
TEST(MagazinePouch, ChoosingAPartFitsTheChosenNextOfIt) {
    gun_test::TempDir dir("pouch");
    PouchGun gun(dir.store(), "ak47");
    ASSERT_EQ(gun.run("fit magazine magazine03\npouch next 3"), "");
    EXPECT_EQ(gun.inGun(), 4);
    ASSERT_EQ(gun.run("fit magazine default"), "");
    EXPECT_EQ(gun.inGun(), 3);
    EXPECT_EQ(gun.rounds(), (std::map<int64_t, int>{{1, 30}, {2, 30}, {3, 30}, {4, 0}}));
    EXPECT_EQ(gun.host().pouch.box(), 90);
}

// A stored magazine holding more than its part keeps its capacity; the rest goes back into the
// box, said once.
TEST(MagazinePouch, AnOverFullMagazinePutsTheRestBackInTheBox) {
    gun_test::TempDir dir("pouch");
    seedStore(dir.store(), {{"magazine01", 45}, {"magazine02", 50}});
    PouchGun gun(dir.store(), "ak47");
    EXPECT_EQ(gun.rounds(), (std::map<int64_t, int>{{1, 30}, {2, 20}}));
    EXPECT_EQ(gun.host().pouch.box(), 95 - 15 - 30);
    EXPECT_EQ(gun.inGun(), 1);
    EXPECT_EQ(gun.host().gunStatus.get("nowMagazineInsertNum").integer(), 30);
    EXPECT_NE(gun.notices().find("gunsim: magazine 1 of ak47 held 45 rounds, more than the 30 "
                                 "its part holds; the 15 over went back into the box"),
              std::string::npos)
        << gun.notices();
    EXPECT_NE(gun.notices().find("magazine 2 of ak47 held 50 rounds"), std::string::npos);
    gun.expectRoundsWhole();
    const std::string said = gun.notices();
    gun.reopen();
    EXPECT_EQ(gun.notices().find(" held ", said.size()), std::string::npos)
        << "said again: " << gun.notices();
}

// A stored magazine whose part the catalogue does not know: shown as the default magazine where
// the gun reads parts so; where it counts a magazine by its own part only (a belt), it holds
// nothing, takes no rounds, and keeps the rounds it has, never trimmed back into the box.
TEST(MagazinePouch, AMagazineOfAnUnknownPartKeepsItsRoundsWhereTheGunCannotReadIt) {
    gun_test::TempDir dir("pouch");
    seedStore(dir.store(), {{"magazine01", 30}, {"nosuch", 20}});
    PouchGun gun(dir.store(), "ak47");
    struct Case {
        bool ownRecordOnly;
        int capacity;
        bool unknown;
        std::string part, loadRefused;
    };
    const Case cases[] = {
        {false, 30, false, "magazine01", "magazine 2 has room for 10 rounds only"},
        {true, 0, true, "nosuch",
         "magazine 2 is of a part the catalogue does not know (nosuch): it takes no rounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownRecordOnly);
        host::MagazinePouch& pouch = gun.host().pouch;
        pouch.ownRecordOnly = c.ownRecordOnly;
        auto m = pouch.find(2);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->capacity, c.capacity);
        EXPECT_EQ(m->unknown_part, c.unknown);
        EXPECT_EQ(m->part, c.part);
        EXPECT_EQ(m->rounds, 20);
        const int64_t box = pouch.box();
        std::ostringstream said;
        pouch.settleOverCapacity(&said);
        EXPECT_EQ(said.str(), "");
        EXPECT_EQ(gun.rounds().at(2), 20);
        EXPECT_EQ(pouch.box(), box);
        EXPECT_EQ(pouch.loadRound(2, 11).refused, c.loadRefused);
        // Its rounds can still be taken out, back into the box.
        ASSERT_TRUE(pouch.unloadRound(2, 5));
        EXPECT_EQ(gun.rounds().at(2), 15);
        EXPECT_EQ(pouch.box(), box - 5);
        gun.expectRoundsWhole();
        // Put back as it was for the next case, where the gun can read it.
        if (!c.ownRecordOnly) {
            ASSERT_TRUE(pouch.loadRound(2, 5));
        }
    }
}

// On every belt-fed gun a stored belt of a part the catalogue does not know, holding more than
// the default belt does, keeps all its rounds through the build, in the gun or beside it: the
// pouch shows it holding nothing, as the gun does.
TEST(MagazinePouch, ABeltOfAnUnknownPartKeepsItsRoundsOnABeltFedGun) {
    int guns = 0;
    for (const auto* registered : layouts::registeredGuns()) {
        if (registered->family != "belt_fed") continue;
        const std::string id = registered->id;
        for (bool fitted : {true, false}) {
            SCOPED_TRACE(id + (fitted ? ", in the gun" : ", beside it"));
            ++guns;
            gun_test::TempDir dir("pouch");
            int64_t belt = 0;
            {
                std::ostringstream quiet;
                auto store = host::Store::open(dir.store(), quiet);
                store->loadDefaultMag(id, std::nullopt, 0, 0);
                belt = store->addMagazine(id, "nosuchbelt", 999);
                store->setMagazineInGun(id, fitted ? std::optional(belt) : std::nullopt);
            }
            PouchGun gun(dir.store(), id);
            EXPECT_EQ(gun.rounds().at(belt), 999);
            auto m = gun.host().pouch.find(belt);
            ASSERT_TRUE(m);
            EXPECT_TRUE(m->unknown_part);
            EXPECT_EQ(m->capacity, 0);
            EXPECT_EQ(gun.notices().find(" held "), std::string::npos) << gun.notices();
            if (fitted) {
                EXPECT_EQ(gun.host().gunStatus.get("maxMagazineNum").integer(-1), 0);
                EXPECT_EQ(gun.host().gunStatus.get("nowMagazineInsertNum").integer(-1), 0);
            }
            gun.reopen();
            EXPECT_EQ(gun.rounds().at(belt), 999);
        }
    }
    if (guns == 0) GTEST_SKIP() << "no belt-fed gun is registered";
}

// What the pouch refuses, in the user's words, with nothing changed.
TEST(MagazinePouch, RefusalsSayWhyAndChangeNothing) {
    gun_test::TempDir dir("pouch");
    PouchGun gun(dir.store(), "ak47");
    ASSERT_EQ(gun.run("tap magazinecatch\nwait 500\nunload 2 30"), "");
    struct Case {
        std::string lines, refused;
    };
    const Case cases[] = {
        {"load 99 1", "no magazine 99 in the pouch of ak47"},
        {"pouch next 99", "no magazine 99 in the pouch of ak47"},
        {"load 3 1", "magazine 3 is full: it holds 30"},
        {"load 2 31", "magazine 2 has room for 30 rounds only"},
        {"unload 2 1", "magazine 2 is empty"},
        {"unload 3 31", "magazine 3 holds 30 rounds only"},
        {"pouch remove 3", "magazine 3 is not empty: unload its 30 rounds first"},
        {"pouch add barrel01", "'barrel01' is not a magazine part of ak47"},
        {"tap magazinecatch\nwait 500\npouch remove 1", "magazine 1 is in the gun: drop it first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const auto before = gun.rounds();
        const int64_t box = gun.host().pouch.box();
        EXPECT_EQ(gun.run(c.lines), c.refused);
        EXPECT_EQ(gun.rounds(), before);
        EXPECT_EQ(gun.host().pouch.box(), box);
    }
    // Filled up to its size, the pouch takes no more, nor does choosing a part add one.
    for (int i = int(gun.rounds().size()); i < host::MagazinePouch::kSize; ++i)
        ASSERT_EQ(gun.run("pouch add magazine02"), "");
    EXPECT_EQ(gun.run("pouch add magazine02"), "the pouch is full: it holds 10 magazines");
    EXPECT_EQ(gun.run("fit magazine magazine03"), "the pouch is full: it holds 10 magazines");
    EXPECT_EQ(gun.rounds().size(), size_t(host::MagazinePouch::kSize));
    // An emptied magazine is still one, and removing it makes room.
    EXPECT_EQ(gun.run("pouch remove 2\npouch add magazine03"), "");
}

// A store kept before the gun in it was recorded: the fullest magazine is in the gun, as it was
// then, and the rounds it holds are the box's count.
TEST(MagazinePouch, AStoreFromBeforeKeepsItsFullestMagazineInTheGun) {
    gun_test::TempDir dir("pouch");
    seedStore(dir.store(), {{"magazine01", 12}, {"magazine03", 35}},
              [](host::Store& s) { s.setMygunOption("ak47", "chambered_round", 1); });
    PouchGun gun(dir.store(), "ak47");
    EXPECT_EQ(gun.inGun(), 2);
    EXPECT_EQ(gun.host().pouch.box(), 12 + 35 + 1);
    gun.expectRoundsWhole();
    ASSERT_EQ(gun.run("tap trigger\nwait 400"), "");
    EXPECT_EQ(gun.host().pouch.box(), 48);
    gun.expectRoundsWhole();
}

// A revolver's speedloaders through a cylinder emptied, reloaded from the box and refilled, with
// restarts between: every round is somewhere, and the cylinder keeps what the user left in it.
TEST(MagazinePouch, ARevolverKeepsItsRoundsWholeThroughTheSpeedloaders) {
    gun_test::TempDir dir("pouch");
    PouchGun gun(dir.store(), "2006m");
    struct Step {
        const char* what;
        std::string lines;
        std::map<int64_t, int> rounds;  // every stored speedloader
        int64_t box;
        int cylinder;  // live rounds in it
    };
    const Step steps[] = {
        {"first start: the cylinder filled from the first", "", {{1, 0}, {2, 6}, {3, 6}}, 18, 6},
        {"fire twice",
         "tap trigger\nwait 300\ntap trigger\nwait 300",
         {{1, 0}, {2, 6}, {3, 6}},
         18,
         4},
        {"reopen", "reopen", {{1, 0}, {2, 6}, {3, 6}}, 18, 4},
        {"swing out and eject",
         "tap magazinecatch\nwait 500\ntap ejectrod_touch\nwait 500",
         {{1, 0}, {2, 6}, {3, 6}},
         18,
         0},
        {"restart: the cylinder stays empty", "restart", {{1, 0}, {2, 6}, {3, 6}}, 18, 0},
        {"load the empty speedloader", "load 1 3\nload 1 3", {{1, 6}, {2, 6}, {3, 6}}, 24, 0},
        {"choose it and fill the cylinder",
         "pouch next 1\ntap magazinecatch\nwait 500\ntap cylinder\nwait 1200",
         {{1, 0}, {2, 6}, {3, 6}},
         24,
         6},
        {"reopen", "reopen", {{1, 0}, {2, 6}, {3, 6}}, 24, 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        gun.step(step.lines);
        EXPECT_EQ(gun.rounds(), step.rounds);
        EXPECT_EQ(gun.host().pouch.box(), step.box);
        EXPECT_EQ(gun.host().gunStatus.get("nowCylinderInsertNum").integer(), step.cylinder);
        gun.expectRoundsWhole();
    }
}

// With every magazine dropped, emptied and taken out of the pouch, the gun is drawn without
// one and the catch says there is none to bring; a new one added and loaded goes in.
TEST(MagazinePouch, WithNoneLeftTheCatchSaysSoAndANewOneGoesIn) {
    gun_test::TempDir dir("pouch");
    PouchGun gun(dir.store(), "ak47");
    ASSERT_EQ(gun.run("tap magazinecatch\nwait 500"), "");
    for (int id = 1; id <= 3; ++id)
        ASSERT_EQ(
            gun.run("unload " + std::to_string(id) + " 30\npouch remove " + std::to_string(id)),
            "");
    gun.reopen();
    EXPECT_TRUE(gun.rounds().empty()) << "not handed out again";
    EXPECT_EQ(gun.host().pouch.box(), 0);
    EXPECT_EQ(gun.inGun(), std::nullopt);
    EXPECT_FALSE(gun.host().gunStatus.get("isMagazineInserted").isTrue());
    EXPECT_EQ(gun.host().gunStatus.get("nowMagazineInsertNum").integer(), 0);
    ASSERT_EQ(gun.run("tap magazinecatch\nwait 500"), "");
    EXPECT_NE(gun.said().find("notice no_magazine"), std::string::npos) << gun.said();
    EXPECT_EQ(gun.inGun(), std::nullopt);

    ASSERT_EQ(gun.run("pouch add magazine01\nload 4 10\ntap magazinecatch\nwait 500"), "");
    EXPECT_EQ(gun.inGun(), 4);
    EXPECT_EQ(gun.host().gunStatus.get("nowMagazineInsertNum").integer(), 10);
    EXPECT_EQ(gun.host().pouch.box(), 10);
    gun.expectRoundsWhole();
}

// `gunsim dump` lists the pouch as the store holds it and the rounds taken from the box.
TEST(MagazinePouch, TheDumpListsThePouchAndTheBox) {
    gun_test::TempDir dir("pouch");
    PouchGun gun(dir.store(), "ak47");
    ASSERT_EQ(gun.run("pouch add magazine03\nload 4 7\npouch next 4"), "");
    const nlohmann::json dump = app::dumpGun(gun.host());
    EXPECT_EQ(dump["box"], 97);
    ASSERT_EQ(dump["pouch"].size(), 4u) << dump["pouch"].dump();
    const nlohmann::json& in = dump["pouch"][0];
    EXPECT_EQ(in["mag_id"], 1);
    EXPECT_EQ(in["parts_id"], "magazine01");
    EXPECT_EQ(in["num"], 30);
    EXPECT_EQ(in["in_gun"], true);
    const nlohmann::json& added = dump["pouch"][3];
    EXPECT_EQ(added["mag_id"], 4);
    EXPECT_EQ(added["parts_id"], "magazine03");
    EXPECT_EQ(added["num"], 7);
    EXPECT_EQ(added["in_gun"], false);
    EXPECT_EQ(added["next"], true);
}

}  // namespace

}  // namespace magazine_pouch_test
