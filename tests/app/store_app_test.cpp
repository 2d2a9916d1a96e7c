// The store as the app meets it: stored magazines whose part is gone, damaged counts, a store
// path that cannot be used, a second instance, and what a failed script leaves saved.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "app/play_runner.hpp"
#include "host/host.hpp"
#include "host/sqlite_db.hpp"
#include "host/store.hpp"
#include "tests/round_count.hpp"
#include "tests/temp_dir.hpp"

namespace store_app_test {

namespace {

namespace fs = std::filesystem;

class TempDir : public gun_test::TempDir {
  public:
    TempDir() : gun_test::TempDir("store-app") {}
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A session on the store file, its notices kept.
struct Session {
    explicit Session(const fs::path& store) {
        app::SessionOptions o;
        o.storePath = store;
        o.notices = &notices;
        session.emplace(o);
    }
    host::Host& host() { return *session->host(); }
    int status(const char* key) { return host().gunStatus.get(key).integer(); }

    std::ostringstream notices;
    std::optional<app::GunSession> session;
};

// The gun's own magazines handed out already, and one stored magazine of `part` with `rounds`.
void storeOneMagazine(const fs::path& file, const std::string& gun,
                      const std::optional<std::string>& part, int rounds) {
    std::ostringstream quiet;
    auto store = host::Store::open(file, quiet);
    store->loadDefaultMag(gun, "magazine01", 0, 0);
    store->addMagazine(gun, part, rounds);
}

int storedRounds(const fs::path& file, const std::string& gun) {
    std::ostringstream quiet;
    int rounds = 0;
    for (const auto& m : host::Store::open(file, quiet)->magazines(gun)) rounds += m.num;
    return rounds;
}

// A stored magazine whose part is unset or gone is built as the gun's default magazine, holding
// the rounds the store says, with one notice; a revolver's speedloader likewise.
TEST(StoreApp, AMagazineWithoutAUsablePartIsBuiltAsTheDefaultWithItsRounds) {
    struct Case {
        const char* gun;
        std::optional<std::string> part;
        int rounds;
        const char* said;
    };
    const Case cases[] = {
        {"ak47", std::nullopt, 30, "stored magazine 1 of ak47 names no part"},
        {"ak47", "magazine99", 25,
         "stored magazine 1 of ak47 has the part 'magazine99', not a magazine in the catalogue"},
        {"g17", "magazine99", 17, "stored magazine 1 of g17 has the part 'magazine99'"},
        {"aw", std::nullopt, 10, "stored magazine 1 of aw names no part"},
        {"fnballista", "barrel02", 8, "stored magazine 1 of fnballista has the part 'barrel02'"},
        {"327mapr8", std::nullopt, 8, "stored magazine 1 of 327mapr8 names no part"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.part.value_or("(none)"));
        TempDir dir;
        storeOneMagazine(dir.store(), c.gun, c.part, c.rounds);
        {
            Session s(dir.store());
            ASSERT_TRUE(s.session->load(c.gun));
            const auto said = lines(s.notices.str());
            ASSERT_EQ(said.size(), 1u) << s.notices.str();
            EXPECT_EQ(said[0].rfind(std::string("gunsim: ") + c.said, 0), 0u) << said[0];
            EXPECT_NE(said[0].find("shown as the default magazine, with its " +
                                   std::to_string(c.rounds) + " rounds"),
                      std::string::npos)
                << said[0];
            if (s.host().gunStatus.has("maxCylinderHole")) {
                // The speedloader's rounds went into the cylinder, or stay on it in the store.
                const int loaded = s.status("nowCylinderInsertNum");
                EXPECT_GT(loaded, 0);
                int stored = 0;
                for (const auto& m : s.session->store().magazines(c.gun)) stored += m.num;
                EXPECT_EQ(loaded + stored, c.rounds);
            } else {
                const auto* item = s.host().data.getItemDetail(c.gun, "magazine01");
                ASSERT_TRUE(item && item->max_magazine_num);
                EXPECT_EQ(s.status("maxMagazineNum"), *item->max_magazine_num);
                EXPECT_EQ(s.status("nowMagazineInsertNum"), c.rounds);
            }
            // Built again (another gun and back), it is not said again.
            ASSERT_TRUE(s.session->load(c.gun));
            EXPECT_EQ(lines(s.notices.str()).size(), 1u) << s.notices.str();
        }
        if (std::string(c.gun) != "327mapr8") {
            EXPECT_EQ(storedRounds(dir.store(), c.gun), c.rounds);
        }
    }
}

// A fitted part or an accessory whose part the catalogue no longer has is said once, built as
// the default (an empty slot), and kept in the store for a catalogue that has it again.
TEST(StoreApp, AFittingWhosePartIsGoneIsSaidAndKept) {
    struct Case {
        const char* what;
        std::function<void(host::Store&)> fit;
        std::function<std::optional<std::string>(host::Store&)> stored;
        const char* said;
    };
    const Case cases[] = {
        {"a fitted stock", [](host::Store& s) { s.setFittedPart("ak47", "stock", "stock99"); },
         [](host::Store& s) { return s.fittedPart("ak47", "stock"); },
         "gunsim: the fitted stock 'stock99' of ak47 is no longer in the catalogue; the default "
         "part is built instead"},
        {"an accessory",
         [](host::Store& s) {
             s.setSlot("ak47", 2, host::FittedSlot{"scope99", "up", std::nullopt});
         },
         [](host::Store& s) { return s.slot("ak47", 2).value_or(host::FittedSlot{}).parts_id; },
         "gunsim: the accessory 'scope99' fitted in slot 2 of ak47 is no longer in the "
         "catalogue; the slot is built empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        {
            std::ostringstream quiet;
            c.fit(*host::Store::open(dir.store(), quiet));
        }
        {
            Session s(dir.store());
            ASSERT_TRUE(s.session->load("ak47"));
            ASSERT_TRUE(s.session->load("ak47"));  // built again: not said again
            EXPECT_EQ(lines(s.notices.str()), std::vector<std::string>{c.said});
        }
        std::ostringstream quiet;
        EXPECT_NE(c.stored(*host::Store::open(dir.store(), quiet)), std::nullopt);
    }
}

// A damaged count of loose rounds is said, the gun starts as if none were stored, and the
// stored value stays until a round is loaded.
TEST(StoreApp, ADamagedLooseRoundCountIsSaidAndNotSavedOver) {
    TempDir dir;
    {
        std::ostringstream quiet;
        host::Store::open(dir.store(), quiet)->setMygunOption("aw50", "loose_rounds", 3e9);
    }
    {
        Session s(dir.store());
        ASSERT_TRUE(s.session->load("aw50"));
        const auto said = lines(s.notices.str());
        ASSERT_EQ(said.size(), 1u) << s.notices.str();
        EXPECT_NE(said[0].find("'loose_rounds' of 'aw50' is 3e+09"), std::string::npos) << said[0];
        EXPECT_EQ(s.status("looseRounds"), s.status("maxMagazineNum"));
        EXPECT_GT(s.status("looseRounds"), 0);
    }
    auto db = host::sqlite::Connection::open(dir.store(), host::sqlite::Connection::Mode::existing);
    auto q = db.prepare("SELECT num FROM gun_options WHERE name = 'loose_rounds'");
    auto rows = q.query();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.real(0), 3e9);
}

struct Outcome {
    int status;
    std::string err;
};

std::string commandLine(const TempDir& dir, const std::string& args) {
    return "SDL_VIDEODRIVER=dummy GUNSIM_QUIT_AFTER_MS=300 " GUNSIM_BINARY " " + args +
           " >/dev/null 2>" + (dir.path() / "stderr").string();
}

Outcome outcome(const TempDir& dir, int status) {
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(dir.path() / "stderr")};
}

Outcome gunsim(const TempDir& dir, const std::string& args) {
    return outcome(dir, std::system(commandLine(dir, args).c_str()));
}

// The same, no file the program writes growing past `bytes` (as `ulimit -f` sets it).
Outcome gunsimWithFilesUpTo(const TempDir& dir, const std::string& args, rlim_t bytes) {
    const std::string command = commandLine(dir, args);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return outcome(dir, status);
}

// A store the command line cannot use stops `play` and the window with one line, before
// anything is done, and leaves the file as it was.
TEST(StoreApp, AStoreThatCannotBeUsedStopsTheCommandWithOneLine) {
    TempDir dir;
    const fs::path script = dir.path() / "drill.txt";
    std::ofstream(script) << "fit stock stock02\n";
    const fs::path foreign = dir.path() / "notes.sqlite";
    host::sqlite::Connection::open(foreign, host::sqlite::Connection::Mode::create)
        .exec("CREATE TABLE notes (body TEXT)");
    const std::string foreignBytes = readBytes(foreign);
    std::ostringstream quiet;
    auto held = host::Store::open(dir.store(), quiet);  // another instance has it open

    struct Case {
        std::string store;
        std::string said;
    };
    const Case cases[] = {
        {"''", "gunsim: the store path is empty: name a file to keep the store in\n"},
        {"'" + foreign.string() + "'", "gunsim: cannot open the store at " + foreign.string() +
                                           ": another program's database, not a gunsim store: "
                                           "not opened\n"},
        {"'" + dir.store().string() + "'", "gunsim: cannot open the store at " +
                                               dir.store().string() +
                                               ": another gunsim has it open; close that one "
                                               "first\n"},
    };
    for (const auto& c : cases) {
        for (const std::string& command :
             {"play ak47 '" + script.string() + "' --store ", std::string("--store ")}) {
            SCOPED_TRACE(command + c.store);
            const Outcome r = gunsim(dir, command + c.store);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, c.said);
        }
    }
    EXPECT_EQ(readBytes(foreign), foreignBytes);
    EXPECT_EQ(held->fittedPart("ak47", "stock"), std::nullopt);
}

// Past the file-size limit a save fails as onto a full disk: `play` stops with one line, exit 2,
// instead of dying of the signal with nothing said, and the store keeps what was saved whole.
TEST(StoreApp, ASaveOverTheFileSizeLimitIsSaidAsAFullDisk) {
    TempDir dir;
    const fs::path script = dir.path() / "drill.txt";
    {
        std::ofstream out(script);
        for (int i = 0; i < 40; ++i) out << "drag cockhandle 200 0\nwait 200\ntap trigger\n";
    }
    const std::string args =
        "play ak47 '" + script.string() + "' --store '" + dir.store().string() + "'";
    {
        std::ostringstream quiet;
        host::Store::open(dir.store(), quiet);  // made before the limit
    }
    // Room for the store as it is and its shared-memory index, not for its log to grow far.
    const Outcome r = gunsimWithFilesUpTo(dir, args, 32768);
    EXPECT_EQ(r.status, 2) << r.err;
    ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("the disk is full"), std::string::npos) << r.err;
    auto db = host::sqlite::Connection::open(dir.store(), host::sqlite::Connection::Mode::existing);
    const gun_test::RoundCount n = gun_test::countRounds(db, "ak47");
    ASSERT_TRUE(n.counted);
    EXPECT_EQ(n.accounted, n.taken);
}

// A script that fails part way leaves the store as the lines before the failure left it, as the
// user's own touches would have.
TEST(StoreApp, AFailedScriptLeavesWhatItsEarlierLinesSaved) {
    TempDir dir;
    const fs::path script = dir.path() / "drill.txt";
    std::ofstream(script)
        << "fit stock stock02\nfit muzzle muzzle03\ntap nosuch\nfit stock default\n";
    const Outcome r =
        gunsim(dir, "play ak47 '" + script.string() + "' --store '" + dir.store().string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    std::ostringstream notices;
    auto store = host::Store::open(dir.store(), notices);
    EXPECT_EQ(store->fittedPart("ak47", "stock"), "stock02");
    EXPECT_EQ(store->fittedPart("ak47", "muzzle"), "muzzle03");
    EXPECT_EQ(notices.str(), "");
}

// A script line is one action to the store: another program that wants the file's write lock
// part way through a line (here, when the trigger's shot first empties the chamber) does not get
// it before the line's writes are all in, so none of the line's counts is left behind.
TEST(StoreApp, AnotherProgramCannotCutAScriptLineInTwo) {
    TempDir dir;
    Session s(dir.store());
    ASSERT_TRUE(s.session->load("ak47", {}));
    std::ostringstream out;
    auto prime = app::play::parseScript("drag cockhandle 200 0\nwait 300\n");
    ASSERT_FALSE(app::play::runScript(*s.session, prime.commands, out).has_value());

    auto other =
        host::sqlite::Connection::open(dir.store(), host::sqlite::Connection::Mode::existing);
    bool tried = false, locked = false;
    s.host().gunStatus.subscribe("test.other", [&](const std::string& key, const host::Value&) {
        if (key != "chamber" || tried) return;
        tried = true;
        try {
            other.exec("BEGIN IMMEDIATE");
            locked = true;
        } catch (const host::StoreError&) {
        }
    });
    auto fire = app::play::parseScript("tap trigger\nwait 300\n");
    const auto failed = app::play::runScript(*s.session, fire.commands, out);
    if (locked) other.exec("ROLLBACK");
    ASSERT_TRUE(tried);
    EXPECT_FALSE(locked) << "another program took the lock in the middle of the line";
    EXPECT_FALSE(failed.has_value()) << (failed ? failed->text() : "");
    const gun_test::RoundCount n = gun_test::countRounds(other, "ak47");
    ASSERT_TRUE(n.counted);
    EXPECT_EQ(n.accounted, n.taken);
}

}  // namespace

}  // namespace store_app_test
