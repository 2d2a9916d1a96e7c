// The store as the app meets it: stored magazines whose part is gone, damaged counts, a store
// path that cannot be used, a second instance, and what a failed script leaves saved.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "host/host.hpp"
#include "host/sqlite_db.hpp"
#include "host/store.hpp"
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

Outcome gunsim(const TempDir& dir, const std::string& args) {
    const fs::path errFile = dir.path() / "stderr";
    const std::string command = "SDL_VIDEODRIVER=dummy GUNSIM_QUIT_AFTER_MS=300 " GUNSIM_BINARY
                                " " +
                                args + " >/dev/null 2>" + errFile.string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(errFile)};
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

}  // namespace

}  // namespace store_app_test
