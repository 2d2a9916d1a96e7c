// The user's store: magazine pick order, what survives a reopen, the customisation state,
// damaged files kept aside, values stored verbatim and all-or-nothing transactions.
#include "host/store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/round_box.hpp"
#include "host/sqlite_db.hpp"
#include "host/store_image.hpp"
#include "host/store_schema.hpp"
#include "tests/temp_dir.hpp"

namespace store_test {

namespace {

namespace fs = std::filesystem;
using host::FittedSlot;
using host::MagazineRecord;
using host::OptionRecord;
using host::Store;
using host::StoreError;

// A folder of its own for each test, removed afterwards.
class TempDir : public gun_test::TempDir {
  public:
    TempDir() : gun_test::TempDir("store") {}
};

// Opens the store and fails the test if opening said anything, but goes on and returns the store,
// since EXPECT does not stop a test. The notice stream is local and ends with this call, so a test
// that wants what the store says later gives it another stream with setNotices.
std::unique_ptr<Store> openQuietly(const fs::path& file) {
    std::ostringstream notice;
    auto store = Store::open(file, notice);
    EXPECT_EQ(notice.str(), "") << file;
    return store;
}

// Binary mode keeps the bytes exact for comparing a file before and after an open. A file that
// cannot be opened reads as an empty string rather than failing here.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // bytes are in the file before the next step opens it. Truncating drops whatever a longer file
    // held before.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A newline at the end adds no empty last line, so a notice of one line counts as one with or
// without it, and an empty text gives no lines at all.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// The copies of damaged stores kept in `dir`, journals and WAL files aside.
std::vector<fs::path> keptCopies(const fs::path& dir) {
    // The whole name must match: eight digits, six digits and perhaps a number. A kept "-wal" file
    // beside a copy ends in letters, so it does not match and the count is of stores alone.
    static const std::regex kName(R"(store\.sqlite\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> result;
    // A folder is listed in no set order, so the tests index the result only once they know it
    // holds a single copy.
    for (const auto& entry : fs::directory_iterator(dir))
        if (std::regex_match(entry.path().filename().string(), kName))
            result.push_back(entry.path());
    return result;
}

// Keeps the order it is given, so comparing its result checks the pick order as well as which
// magazines are there.
std::vector<int64_t> ids(const std::vector<MagazineRecord>& magazines) {
    std::vector<int64_t> result;
    for (const auto& m : magazines) result.push_back(m.mag_id);
    return result;
}

// Magazines of 10, 30, 30, 0 and 20 rounds must be picked as the second, third, fifth, first and
// fourth added: most rounds first, and of the two with 30 the one with the lower id.
TEST(StoreMagazines, NextHasMostRoundsThenLowestIdAndAddmagSkipsDownThatOrder) {
    auto store = Store::openInMemory();
    const int rounds[] = {10, 30, 30, 0, 20};
    std::vector<int64_t> id;
    // Ids grow in the order of adding, which is what makes id[1] win the tie with id[2] in the
    // pick order below.
    for (int i = 0; i < 5; ++i)
        id.push_back(store->addMagazine("ak47", "magazine0" + std::to_string(i + 1), rounds[i]));
    // With 40 rounds it would come first in every answer if the gun were not part of the question.
    store->addMagazine("akm", "magazine01", 40);  // another gun's magazines never count
    const std::vector<int64_t> pickOrder{id[1], id[2], id[4], id[0], id[3]};

    struct Case {
        double addmag;
        int position;  // in pick order; -1 for none
    };
    // The number to skip comes as a double: 1.9 skips one, while -7.5 and NaN skip none. 1e30 must
    // find no magazine; converting a double that large to an integer is undefined in C++, so it
    // has to be ruled out before any conversion.
    const Case cases[] = {
        {0, 0},     {1, 1},  {2, 2},    {3, 3},   {4, 4},  // an empty magazine is still a magazine
        {5, -1},    {-1, 0}, {-7.5, 0}, {1.9, 1}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e30, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addmag);
        auto next = store->getMagNext("ak47", c.addmag);
        if (c.position < 0) {
            EXPECT_EQ(next, std::nullopt);
            continue;
        }
        // Stops the test here if nothing was found, as the next line reads through the optional.
        ASSERT_TRUE(next);
        EXPECT_EQ(next->mag_id, pickOrder[c.position]);
    }
    // Asking takes nothing out: a revolver build asks twice and relies on the same answer.
    EXPECT_EQ(store->getMagNext("ak47"), store->getMagNext("ak47"));
    // The full list comes in the same order as the single picks, and still holds all five after
    // all the asking above.
    EXPECT_EQ(ids(store->magazines("ak47")), pickOrder);
    EXPECT_EQ(store->getMagNext("ak47"),
              (MagazineRecord{.num = 30, .parts_id = "magazine02", .mag_id = id[1]}));
    EXPECT_EQ(store->getMagNext("g17"), std::nullopt);
}

// Rounds decide the place in the pick order, so each change of a count may move a magazine; a
// count below zero, on adding or on setting, is stored as 0.
TEST(StoreMagazines, RoundsReorderThePicksAndNeverGoBelowZero) {
    auto store = Store::openInMemory();
    const int64_t a = store->addMagazine("ak47", "magazine01", 30);
    const int64_t b = store->addMagazine("ak47", std::nullopt, -3);
    EXPECT_EQ(store->magazines("ak47"),
              (std::vector<MagazineRecord>{{30, "magazine01", a}, {0, std::nullopt, b}}));

    // 31 is one more than the other magazine's 30, so this one moves from last to first although
    // its id is higher.
    store->setMagazineRounds(b, 31);
    EXPECT_EQ(store->getMagNext("ak47")->mag_id, b);
    store->setMagazineRounds(b, -1);
    EXPECT_EQ(store->magazines("ak47").back(), (MagazineRecord{0, std::nullopt, b}));
    store->setMagazineRounds(b + 100, 5);  // no such magazine
    // Setting rounds for an id that does not exist neither throws nor makes a row.
    EXPECT_EQ(ids(store->magazines("ak47")), (std::vector<int64_t>{a, b}));
}

// Both the gun and the id must match for a magazine to go; a call where either does not fit leaves
// everything as it was, without an error.
TEST(StoreMagazines, RemoveMagTakesOnlyThatMagazineOfThatGun) {
    auto store = Store::openInMemory();
    const int64_t a1 = store->addMagazine("ak47", "magazine01", 30);
    const int64_t a2 = store->addMagazine("ak47", "magazine01", 20);
    const int64_t b1 = store->addMagazine("g17", "magazine01", 17);

    store->removeMag("g17", a1);  // not g17's
    store->removeMag("ak47", b1 + 100);
    EXPECT_EQ(ids(store->magazines("ak47")), (std::vector<int64_t>{a1, a2}));

    store->removeMag("ak47", a1);
    EXPECT_EQ(ids(store->magazines("ak47")), (std::vector<int64_t>{a2}));
    EXPECT_EQ(ids(store->magazines("g17")), (std::vector<int64_t>{b1}));

    // A removed id may still sit in the gun status; a new magazine must not take it over.
    store->removeMag("g17", b1);
    // b1 was the highest id given out so far, which is the case that matters: SQLite by default
    // picks the highest row id present plus one, and would hand b1 out again once its row is gone.
    EXPECT_GT(store->addMagazine("g17", "magazine01", 17), b1);
}

// loadDefaultMag takes the gun, the part, how many magazines and the rounds in each, and returns
// whether it added them. That a gun was seeded is remembered in the file, apart from the magazines
// it still has.
TEST(StoreMagazines, DefaultMagazinesAreSeededOnceForEachGun) {
    TempDir dir;
    {
        auto store = openQuietly(dir.store());
        EXPECT_TRUE(store->loadDefaultMag("g17", "magazine01", 3, 17));
        EXPECT_EQ(store->magazines("g17"),
                  (std::vector<MagazineRecord>{
                      {17, "magazine01", 1}, {17, "magazine01", 2}, {17, "magazine01", 3}}));
        // The user empties one and hands another back: the next build must not refill them.
        store->setMagazineRounds(1, 0);
        store->removeMag("g17", 2);
        // Only two of the three magazines are left and one of them is empty, yet nothing is added:
        // the answer does not depend on how many magazines remain.
        EXPECT_FALSE(store->loadDefaultMag("g17", "magazine01", 3, 17));
        // A gun whose magazines have no part id is seeded the same way. These two get ids 4 and 5,
        // as 1 to 3 were already given out, the removed 2 among them.
        EXPECT_TRUE(store->loadDefaultMag("327mapr8", std::nullopt, 2, 6));
    }
    auto store = openQuietly(dir.store());
    EXPECT_FALSE(store->loadDefaultMag("g17", "magazine01", 3, 17));
    EXPECT_FALSE(store->loadDefaultMag("327mapr8", std::nullopt, 2, 6));
    // Magazine 3 now leads with 17 rounds, magazine 1 follows with the 0 the user left in it, and
    // the removed 2 has not come back.
    EXPECT_EQ(store->magazines("g17"),
              (std::vector<MagazineRecord>{{17, "magazine01", 3}, {0, "magazine01", 1}}));
    EXPECT_EQ(store->magazines("327mapr8"),
              (std::vector<MagazineRecord>{{6, std::nullopt, 4}, {6, std::nullopt, 5}}));
}

// An option is found by gun and name together: setting one gun's number leaves the other gun's
// alone, and setting it again replaces the first value, here 6 by 4.
TEST(StoreOptions, EachGunAndNameHoldsItsOwnNumber) {
    auto store = Store::openInMemory();
    EXPECT_EQ(store->getMygunOption("327mapr8", "inserted_ammo_num"), std::nullopt);
    store->setMygunOption("327mapr8", "inserted_ammo_num", 6);
    store->setMygunOption("327trr8", "inserted_ammo_num", 2.5);
    store->setMygunOption("327mapr8", "inserted_ammo_num", 4);
    EXPECT_EQ(store->getMygunOption("327mapr8", "inserted_ammo_num"), OptionRecord{4});
    EXPECT_EQ(store->getMygunOption("327trr8", "inserted_ammo_num"), OptionRecord{2.5});
    EXPECT_EQ(store->getMygunOption("327mapr8", "other"), std::nullopt);

    // Neither value is a number the store can give back: SQLite, for one, turns a bound NaN into
    // NULL. They are refused before anything is written.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(store->setMygunOption("327mapr8", "inserted_ammo_num", bad),
                     std::invalid_argument);
    // The refused writes left the last good value in place.
    EXPECT_EQ(store->getMygunOption("327mapr8", "inserted_ammo_num"), OptionRecord{4});
}

TEST(StoreFile, MagazinesOptionsAndSettingsSurviveAReopen) {
    TempDir dir;
    std::vector<MagazineRecord> before;
    {
        auto store = openQuietly(dir.store());
        const int64_t a = store->addMagazine("ak47", "magazine01", 30);
        store->addMagazine("ak47", std::nullopt, 12);
        // Added and taken out again at once, so the reopened store has to show the removal too and
        // not only what was added.
        store->removeMag("ak47", store->addMagazine("ak47", "magazine02", 5));
        store->setMagazineRounds(a, 29);
        store->setMygunOption("327mapr8", "inserted_ammo_num", 5);
        store->setSetting("last_gun", "ak47");
        store->setSetting("language", "jp");
        store->setSetting("language", "en");
        // Read while the first store is still open, to be compared with what the reopened one
        // reads from the file: 29 rounds, then 12.
        before = store->magazines("ak47");
        EXPECT_EQ(store->schemaVersion(), Store::kSchemaVersion);
    }
    auto store = openQuietly(dir.store());
    EXPECT_EQ(store->magazines("ak47"), before);
    // Two empty lists would compare equal as well, so the length shows that the comparison above
    // had something to compare.
    EXPECT_EQ(before.size(), 2u);
    EXPECT_EQ(store->getMygunOption("327mapr8", "inserted_ammo_num"), OptionRecord{5});
    EXPECT_EQ(store->setting("last_gun"), "ak47");
    EXPECT_EQ(store->setting("language"), "en");
    EXPECT_EQ(store->setting("indoor"), std::nullopt);
    EXPECT_EQ(store->schemaVersion(), Store::kSchemaVersion);
    EXPECT_TRUE(keptCopies(dir.path()).empty());
}

// A pose, its controls' positions left out unless given.
host::GunPose posed(std::string bolt, double bolt_x = 0, std::string hammer = "down",
                    std::string chamber = "empty", std::optional<int> selected_no = std::nullopt,
                    std::optional<int> safety_no = std::nullopt) {
    // The pose is filled by position, so a change in the order of GunPose's fields has to be
    // followed here. Positions not given stay nullopt, meaning none was recorded, which differs
    // from any number.
    return {std::move(bolt), bolt_x,       std::move(hammer), std::move(chamber), selected_no,
            safety_no,       std::nullopt, std::nullopt,      std::nullopt};
}

// A revolver's pose: its cylinder's chambers and the one under the hammer.
host::GunPose cylinderPosed(std::optional<std::string> cylinder, std::optional<int> chamber_no,
                            std::string hammer = "down") {
    // Starts from a closed bolt at 0 with an empty chamber, so that these poses differ from each
    // other only in the cylinder, the chamber number and the hammer.
    host::GunPose p = posed("closed", 0, std::move(hammer));
    p.cylinder = std::move(cylinder);
    p.chamber_no = chamber_no;
    return p;
}

// The pose a gun was left in comes back whole after a reopen, each gun its own; a gun never
// posed has none, and a pose outside the states a gun has is refused before it is written.
TEST(StorePose, EachGunsPoseSurvivesAReopenAndABadOneIsRefused) {
    TempDir dir;
    // Between them the poses use the five bolt states, closed coming through cylinderPosed, both
    // hammer states and the three chamber states. Cylinders have one letter or dash to a chamber:
    // "RC-RRC" has six, and 2 names its second.
    const std::map<std::string, host::GunPose> kept = {
        {"cz75b", posed("held", 175, "cocked", "empty", 1)},
        {"ax50elr", posed("open", 240.5, "down", "case", std::nullopt, 2)},
        {"auga1", posed("locked", 150, "cocked", "round", 3, 1)},
        {"g17", posed("jammed", 131, "cocked", "round")},
        {"2006m", cylinderPosed("RC-RRC", 2, "cocked")},
        {"saa", cylinderPosed("C", 1)},
    };
    {
        auto store = openQuietly(dir.store());
        EXPECT_EQ(store->pose("cz75b"), std::nullopt);
        // Posed twice on purpose: the loop on the next line writes a held pose for the same gun,
        // which must replace this one.
        store->setPose("cz75b", posed("closed"));
        for (const auto& [gun, pose] : kept) store->setPose(gun, pose);
        // The rules these break: a state must be a known word, bolt travel a number not below 0,
        // and the selector counts from 1. A chamber number lies from 1 to the cylinder's length,
        // so 4 fails on "RRR", and it needs a cylinder to point into.
        for (const host::GunPose& bad :
             {posed("stuck"), posed("closed", -1), posed("closed", NAN),
              posed("closed", 0, "moving"), posed("closed", 0, "down", "shell"),
              posed("closed", 0, "down", "empty", 0), posed("closed", 0, "down", "empty", 1, -2),
              cylinderPosed("", std::nullopt), cylinderPosed("RRX", 1), cylinderPosed("RRR", 4),
              cylinderPosed("RRR", 0), cylinderPosed(std::nullopt, 1)})
            EXPECT_THROW(store->setPose("g26", bad), std::invalid_argument)
                << bad.bolt << " " << bad.cylinder.value_or("no cylinder");
    }
    auto store = openQuietly(dir.store());
    for (const auto& [gun, pose] : kept) EXPECT_EQ(store->pose(gun), pose) << gun;
    // Nothing but refused poses was written for this gun, so having none shows that a refusal
    // leaves no row behind.
    EXPECT_EQ(store->pose("g26"), std::nullopt);
}

// A store of the first version, written before poses were kept, opens with everything it held,
// at this build's version, and every gun in it at rest.
TEST(StorePose, AStoreFromBeforePosesMigratesWithNoPose) {
    TempDir dir;
    {
        auto db =
            host::sqlite::Connection::open(dir.store(), host::sqlite::Connection::Mode::create);
        // Runs the steps only as far as version 1, which gives the tables as that version had
        // them. The connection closes at the end of this block, before the store opens the file.
        host::store_schema::migrate(db, 1);
        db.exec(
            "INSERT INTO guns (gun_id) VALUES ('cz75b');"
            "INSERT INTO magazines (gun_id, parts_id, num) VALUES ('cz75b', 'magazine01', 0);"
            "INSERT INTO gun_options VALUES ('cz75b', 'chambered_round', 1);");
    }
    auto store = openQuietly(dir.store());
    // Opening alone did the migration; the checks after it show the rows written in plain SQL
    // being read through the present tables.
    EXPECT_EQ(store->schemaVersion(), Store::kSchemaVersion);
    EXPECT_EQ(store->magazines("cz75b"), (std::vector<MagazineRecord>{{0, "magazine01", 1}}));
    EXPECT_EQ(store->getMygunOption("cz75b", "chambered_round"), (OptionRecord{1}));
    EXPECT_EQ(store->pose("cz75b"), std::nullopt);
    // Writing a pose shows that the migrated file can also store what its first version had no
    // place for.
    store->setPose("cz75b", posed("held", 175, "cocked"));
    EXPECT_EQ(store->pose("cz75b"), posed("held", 175, "cocked"));
}

// A store whose poses were kept before what holds a bolt back and a revolver's chambers were
// opens with every pose it held, and what a user added beside them, and keeps the new states.
TEST(StorePose, AStoreOfTheFirstPosesMigratesKeepingThem) {
    TempDir dir;
    {
        auto db =
            host::sqlite::Connection::open(dir.store(), host::sqlite::Connection::Mode::create);
        host::store_schema::migrate(db, 2);
        // The poses are inserted without column names, eight values to a row, so this text fits
        // the table of version 2 and has to stay as it is when later versions add columns.
        db.exec(
            "INSERT INTO guns (gun_id) VALUES ('cz75b'), ('ax50elr'), ('2006m');"
            "INSERT INTO gun_poses VALUES ('cz75b', 'held', 175, 'cocked', 'empty', 1, NULL, "
            "NULL), ('ax50elr', 'open', 240.5, 'down', 'case', NULL, 2, 3),"
            "('2006m', 'closed', 0, 'cocked', 'empty', NULL, NULL, NULL);"
            "CREATE INDEX my_pose_index ON gun_poses (hammer);");
    }
    auto store = openQuietly(dir.store());
    EXPECT_EQ(store->schemaVersion(), Store::kSchemaVersion);
    // A store taken for damaged would be replaced by an empty one and a copy kept, so no copy
    // means that the file itself was migrated.
    EXPECT_TRUE(keptCopies(dir.path()).empty());
    EXPECT_EQ(store->pose("cz75b"), posed("held", 175, "cocked", "empty", 1));
    // posed leaves the handle's frame unset, so the 3 stored for this gun is filled in by hand
    // before comparing.
    host::GunPose open = posed("open", 240.5, "down", "case", std::nullopt, 2);
    open.handle_frame = 3;
    EXPECT_EQ(store->pose("ax50elr"), open);
    // A revolver posed before its chambers were kept is built with its rounds from the first.
    EXPECT_EQ(store->pose("2006m"), cylinderPosed(std::nullopt, std::nullopt, "cocked"));
    store->setPose("2006m", cylinderPosed("CCR", 3, "cocked"));
    store->setPose("cz75b", posed("locked", 150, "cocked"));
    // The old store must be closed first. Assigning the new one straight over it would open the
    // file while the old one still held it, and a second store on an open file is refused.
    store.reset();
    store = openQuietly(dir.store());
    EXPECT_EQ(store->pose("2006m"), cylinderPosed("CCR", 3, "cocked"));
    EXPECT_EQ(store->pose("cz75b"), posed("locked", 150, "cocked"));
    // A plain connection can read beside the open store, since the rule of one store to a file is
    // kept by Store::open.
    auto db = host::sqlite::Connection::open(dir.store(), host::sqlite::Connection::Mode::existing);
    auto index = db.prepare("SELECT count(*) FROM sqlite_schema WHERE name = 'my_pose_index'");
    auto rows = index.query();
    ASSERT_TRUE(rows.next());
    // SQLite drops a table's indexes along with the table, so a migration that builds the poses
    // anew has to make the user's index again.
    EXPECT_EQ(rows.int64(0), 1) << "the user's index on the poses is kept";
}

// A store in memory starts as a copy of the fresh store the build made: this build's tables as
// its steps make them, empty, each copy its own, taking writes and rollbacks as any store.
TEST(StoreInMemory, StartsWithThisBuildsTablesEmptyAndEachCopyItsOwn) {
    // Counts the guns through a given connection, so the same question can be put to several
    // copies. The -1 for no row cannot be mistaken for a count.
    auto guns = [](const host::sqlite::Connection& db) {
        auto statement = db.prepare("SELECT count(*) FROM guns");
        auto rows = statement.query();
        return rows.next() ? rows.int64(0) : -1;
    };
    auto db = host::store_image::freshInMemory();
    // The copy has to pass the same marks as a store in a file: version, application id and the
    // shape of its tables.
    EXPECT_EQ(host::store_schema::version(db), host::store_schema::kVersion);
    EXPECT_EQ(host::store_schema::applicationId(db), host::store_schema::kApplicationId);
    EXPECT_TRUE(host::store_schema::matches(db, host::store_schema::kVersion));
    EXPECT_EQ(guns(db), 0);
    // Rolled back, so the count stays 0; the next insert runs outside a transaction and is kept at
    // once.
    db.exec("BEGIN IMMEDIATE; INSERT INTO guns (gun_id) VALUES ('ak47'); ROLLBACK");
    EXPECT_EQ(guns(db), 0);
    db.exec("INSERT INTO guns (gun_id) VALUES ('ak47')");
    EXPECT_EQ(guns(db), 1);
    // Made after the first copy was written to, and still empty: the copies share no data.
    EXPECT_EQ(guns(host::store_image::freshInMemory()), 0);
}

TEST(StoreCustomisation, FittedPartsPatternsAndSlotsSurviveAReopenAndReset) {
    TempDir dir;
    const FittedSlot scope{"scope01", "top", "black"};
    // A slot's second and third values may be absent. The light goes without both, to show that
    // absent comes back as absent.
    const FittedSlot light{"light01", std::nullopt, std::nullopt};
    {
        auto store = openQuietly(dir.store());
        store->setFittedPart("ak47", "barrel", "barrel02");
        store->setFittedPart("ak47", "stock", "stock03");
        store->setFittedPart("ak47", "grip", "grip02");
        store->setFittedPart("ak47", "grip", std::nullopt);  // back to the default grip
        store->setPattern("ak47", "stock", "pnt01");
        // The second pattern for the same part replaces the first, so pnt02 is the one expected
        // after the reopen.
        store->setPattern("ak47", "stock", "pnt02");
        store->setSlot("ak47", 1, scope);
        store->setSlot("ak47", 3, light);
        store->setSlot("ak47", 2, FittedSlot{"laser01", "left", "tan"});
        // Giving no part empties the slot. Slot 3 keeps its number and does not move down into the
        // gap, as the map read back below shows.
        store->setSlot("ak47", 2, std::nullopt);
        store->setFittedPart("g17", "slide", "slide02");
        store->setSlot("g17", 1, scope);
        store->addMagazine("ak47", "magazine01", 30);
        store->setMygunOption("ak47", "inserted_ammo_num", 1);
        // Slots count from 1, so 0 is refused with an exception, unlike an unknown magazine id,
        // which is passed over in silence.
        EXPECT_THROW(store->setSlot("ak47", 0, scope), std::out_of_range);
    }
    auto store = openQuietly(dir.store());
    EXPECT_EQ(store->fittedPart("ak47", "barrel"), "barrel02");
    EXPECT_EQ(store->fittedPart("ak47", "grip"), std::nullopt);
    EXPECT_EQ(store->fittedParts("ak47"),
              (std::map<std::string, std::string>{{"barrel", "barrel02"}, {"stock", "stock03"}}));
    EXPECT_EQ(store->pattern("ak47", "stock"), "pnt02");
    EXPECT_EQ(store->pattern("ak47", "barrel"), std::nullopt);
    EXPECT_EQ(store->patterns("ak47"), (std::map<std::string, std::string>{{"stock", "pnt02"}}));
    EXPECT_EQ(store->slot("ak47", 1), scope);
    EXPECT_EQ(store->slot("ak47", 2), std::nullopt);
    EXPECT_EQ(store->slots("ak47"), (std::map<int, FittedSlot>{{1, scope}, {3, light}}));

    // One call clears the fitted parts, the patterns and the slots of a single gun. Its magazines
    // and options are not choices and must outlast it.
    store->resetCustomisation("ak47");
    EXPECT_TRUE(store->fittedParts("ak47").empty());
    EXPECT_TRUE(store->patterns("ak47").empty());
    EXPECT_TRUE(store->slots("ak47").empty());
    // Only that gun's choices go, and nothing but choices.
    EXPECT_EQ(store->fittedParts("g17"),
              (std::map<std::string, std::string>{{"slide", "slide02"}}));
    EXPECT_EQ(store->slot("g17", 1), scope);
    EXPECT_EQ(store->magazines("ak47").size(), 1u);
    EXPECT_EQ(store->getMygunOption("ak47", "inserted_ammo_num"), OptionRecord{1});
}

// Each text is used as gun, name and value in every kind of write, so a statement built by joining
// strings would break or run the text somewhere along the way, while bound values come back
// unchanged.
TEST(StoreValues, QuotesAndSqlTextAreStoredVerbatim) {
    const std::string values[] = {
        "x'); DROP TABLE magazines;--",
        "it's \"quoted\"",
        "'; DELETE FROM settings; SELECT '",
        "?1 :name @v $x %s",
        "",
        "  spaced  \t",
        "back\\slash",
        "マガジン & ポーチ",
    };
    TempDir dir;
    {
        auto store = openQuietly(dir.store());
        store->addMagazine("ak47", "magazine01", 30);
        double n = 0;
        for (const auto& v : values) {
            store->addMagazine(v, v, 7);
            // Each text gets its own number, 1 for the first and 8 for the last, so an answer from
            // another text's row would show. The reading loop below starts its count again in the
            // same order.
            store->setMygunOption(v, v, ++n);
            store->setFittedPart(v, v, v);
            store->setPattern(v, v, v);
            store->setSlot(v, 1, FittedSlot{v, v, v});
            store->setSetting(v, v);
        }
    }
    auto store = openQuietly(dir.store());
    double n = 0;
    for (const auto& v : values) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(store->getMagNext(v));
        EXPECT_EQ(store->getMagNext(v)->parts_id, v);
        EXPECT_EQ(store->getMygunOption(v, v), OptionRecord{++n});
        // The whole map is compared, not one entry, so a part stored under some other gun's text
        // would show up as an extra.
        EXPECT_EQ(store->fittedParts(v), (std::map<std::string, std::string>{{v, v}}));
        EXPECT_EQ(store->pattern(v, v), v);
        EXPECT_EQ(store->slot(v, 1), (FittedSlot{v, v, v}));
        EXPECT_EQ(store->setting(v), v);
    }
    // The gun added first still has its magazine, so neither the DROP nor the DELETE in the texts
    // was run.
    EXPECT_EQ(store->magazines("ak47"), (std::vector<MagazineRecord>{{30, "magazine01", 1}}));
}

TEST(StoreTransaction, AThrowLeavesNothingWrittenAndIsRethrown) {
    TempDir dir;
    {
        auto store = openQuietly(dir.store());
        try {
            // Makes one write of each kind before throwing, so that a kind written outside the
            // transaction would still be in the file afterwards.
            store->transaction([&] {
                store->addMagazine("ak47", "magazine01", 30);
                store->loadDefaultMag("g17", "magazine01", 2, 17);
                store->setFittedPart("ak47", "barrel", "barrel02");
                store->setPattern("ak47", "barrel", "pnt01");
                store->setSlot("ak47", 1, FittedSlot{"scope01", "top", "black"});
                store->setMygunOption("ak47", "inserted_ammo_num", 3);
                store->setSetting("last_gun", "ak47");
                EXPECT_EQ(store->magazines("ak47").size(), 1u);  // seen inside
                throw std::logic_error("stop");
            });
            // Reached only if the transaction swallowed the exception. The catch below names the
            // type thrown and checks its text, so a wrapped or replaced one would not pass.
            ADD_FAILURE() << "the exception did not come through";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "stop");
        }
    }
    // A new store on the same file, so the checks read what reached the file and not anything the
    // first one kept in memory.
    auto store = openQuietly(dir.store());
    EXPECT_TRUE(store->magazines("ak47").empty());
    EXPECT_TRUE(store->magazines("g17").empty());
    EXPECT_TRUE(store->fittedParts("ak47").empty());
    EXPECT_TRUE(store->patterns("ak47").empty());
    EXPECT_TRUE(store->slots("ak47").empty());
    EXPECT_EQ(store->getMygunOption("ak47", "inserted_ammo_num"), std::nullopt);
    EXPECT_EQ(store->setting("last_gun"), std::nullopt);
    EXPECT_TRUE(store->loadDefaultMag("g17", "magazine01", 2, 17));  // never counted as seeded
}

// A transaction inside another can be undone by itself, but what it writes is final only when the
// outer one commits. The two halves of this test show one rule each.
TEST(StoreTransaction, ANestedCallCommitsWithTheOuterOneAndFailsAlone) {
    auto store = Store::openInMemory();
    const auto parts = [&] { return store->fittedParts("ak47"); };

    store->transaction([&] {
        store->setFittedPart("ak47", "barrel", "barrel02");
        // The exception is caught inside the outer call, so the outer transaction never sees it
        // and goes on to write the grip.
        EXPECT_THROW(store->transaction([&] {
            store->setFittedPart("ak47", "stock", "stock02");
            throw std::runtime_error("inner");
        }),
                     std::runtime_error);
        store->setFittedPart("ak47", "grip", "grip02");
    });
    // Barrel and grip were written before and after the inner failure and are both kept; the stock
    // from inside it is missing.
    EXPECT_EQ(parts(),
              (std::map<std::string, std::string>{{"barrel", "barrel02"}, {"grip", "grip02"}}));

    EXPECT_THROW(store->transaction([&] {
        // This inner call ends without error, yet its muzzle must go when the outer one throws on
        // the next line.
        store->transaction([&] { store->setFittedPart("ak47", "muzzle", "muzzle02"); });
        throw std::runtime_error("outer");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->fittedPart("ak47", "muzzle"), std::nullopt);

    store->setFittedPart("ak47", "muzzle", "muzzle03");  // the store is usable afterwards
    EXPECT_EQ(store->fittedPart("ak47", "muzzle"), "muzzle03");
}

// While a build holds a gun's choices they are read once and answered from memory: every
// answer must still be what the file holds, through writes, resets, nested roll-backs and a
// whole transaction undone, for the gun held and for another gun alike.
TEST(StoreCustomisation, HeldChoicesAnswerAsTheFileHoldsThroughWritesAndRollBacks) {
    auto store = Store::openInMemory();
    store->setFittedPart("ak47", "barrel", "barrel02");
    store->setPattern("ak47", "stock", "pnt01");
    store->setFittedPart("g17", "slide", "slide02");
    const std::vector<std::string> categories = {"barrel", "stock", "grip", "slide"};
    // Asks for each part and pattern singly and compares the answer with the gun's full lists, for
    // both guns. A category missing from a list must answer nullopt, so a part remembered after
    // its removal would fail as surely as a wrong one.
    const auto answersAsFile = [&](const std::string& when) {
        SCOPED_TRACE(when);
        for (const std::string gun : {"ak47", "g17"}) {
            const auto fitted = store->fittedParts(gun), patterns = store->patterns(gun);
            for (const std::string& c : categories) {
                const auto f = fitted.find(c), p = patterns.find(c);
                EXPECT_EQ(store->fittedPart(gun, c),
                          f == fitted.end() ? std::nullopt : std::optional(f->second))
                    << gun << " " << c;
                EXPECT_EQ(store->pattern(gun, c),
                          p == patterns.end() ? std::nullopt : std::optional(p->second))
                    << gun << " " << c;
            }
        }
    };
    // Lives to the end of the test, so every write below happens while ak47 is held. g17 is not,
    // and shows that holding one gun leaves the answers for others right.
    const Store::ChoicesHeld held(*store, "ak47");
    EXPECT_EQ(store->fittedPart("ak47", "barrel"), "barrel02");
    answersAsFile("first read");
    store->setFittedPart("ak47", "grip", "grip02");
    // A removal while held has to be remembered as no part, not as the barrel02 read two lines
    // before the hold was first compared.
    store->setFittedPart("ak47", "barrel", std::nullopt);
    store->setPattern("ak47", "grip", "pnt02");
    store->setFittedPart("g17", "slide", "slide03");
    answersAsFile("written while held");
    store->transaction([&] {
        store->setFittedPart("ak47", "stock", "stock02");
        EXPECT_THROW(store->transaction([&] {
            store->setFittedPart("ak47", "grip", "grip03");
            store->setPattern("ak47", "stock", std::nullopt);
            // Asking here matters: it makes the held answers take in grip03 and the missing stock
            // pattern, both about to be undone. After the throw they must be grip02 and pnt01
            // again.
            answersAsFile("inside the nested one");
            throw std::runtime_error("inner");
        }),
                     std::runtime_error);
        answersAsFile("the nested one undone");
    });
    answersAsFile("the outer one committed");
    EXPECT_THROW(store->transaction([&] {
        store->setFittedPart("ak47", "barrel", "barrel03");
        // The reset empties the held answers inside a transaction that then fails, so the parts
        // and patterns from before it have to come back.
        store->resetCustomisation("ak47");
        answersAsFile("reset inside");
        throw std::runtime_error("outer");
    }),
                 std::runtime_error);
    answersAsFile("the whole transaction undone");
    // stock02 was written by the outer transaction that committed, so it outlives both roll-backs
    // around it.
    EXPECT_EQ(store->fittedPart("ak47", "stock"), "stock02");
    store->resetCustomisation("ak47");
    answersAsFile("reset");
    EXPECT_EQ(store->fittedPart("ak47", "stock"), std::nullopt);
}

// The gun's magazines and options held while it is built: each answer must still be what the
// file holds once they are written, and once a transaction or a nested one is undone after they
// were read inside it.
TEST(StoreCustomisation, HeldMagazinesAndOptionsAnswerAsTheFileHoldsThroughWritesAndRollBacks) {
    auto store = Store::openInMemory();
    const int64_t first = store->addMagazine("ak47", "magazine01", 30);
    store->setMygunOption("ak47", "inserted_ammo_num", 3);
    const Store::ChoicesHeld held(*store, "ak47");
    // Lists the rounds in pick order, so one comparison checks the counts and the sorting
    // together.
    const auto rounds = [&] {
        std::vector<int> r;
        for (const MagazineRecord& m : store->magazines("ak47")) r.push_back(m.num);
        return r;
    };
    const auto option = [&](const std::string& name) {
        const auto o = store->getMygunOption("ak47", name);
        return o ? std::optional(o->num) : std::nullopt;
    };
    EXPECT_EQ(rounds(), std::vector<int>{30});
    EXPECT_EQ(option("inserted_ammo_num"), 3);
    // Asked before it is ever set, so the answer none may be held too; the write of 7 below then
    // has to replace it.
    EXPECT_EQ(option("box_taken"), std::nullopt);
    const int64_t second = store->addMagazine("ak47", "magazine01", 20);
    store->setMagazineRounds(first, 10);
    store->setMygunOption("ak47", "inserted_ammo_num", 5);
    store->setMygunOption("ak47", "box_taken", 7);
    // Lowering the first magazine to 10 puts the new one with 20 in front, so the held list must
    // be sorted again and not merely have its number changed.
    EXPECT_EQ(rounds(), (std::vector<int>{20, 10}));
    EXPECT_EQ(option("inserted_ammo_num"), 5);
    EXPECT_EQ(option("box_taken"), 7);
    EXPECT_THROW(store->transaction([&] {
        store->removeMag("ak47", second);
        store->setMygunOption("ak47", "inserted_ammo_num", 6);
        // Read inside the transaction on purpose: the held answers now show the removal, and after
        // the throw they must show both magazines again.
        EXPECT_EQ(rounds(), std::vector<int>{10});
        EXPECT_EQ(option("inserted_ammo_num"), 6);
        throw std::runtime_error("undone");
    }),
                 std::runtime_error);
    EXPECT_EQ(rounds(), (std::vector<int>{20, 10}));
    EXPECT_EQ(option("inserted_ammo_num"), 5);
    store->transaction([&] {
        store->setMagazineRounds(second, 1);
        EXPECT_THROW(store->transaction([&] {
            store->setMagazineRounds(first, 2);
            store->setMygunOption("ak47", "box_taken", 8);
            // Inside, the first magazine has 2 rounds and the second 1. Undoing the inner part
            // alone brings the first back to 10 and leaves the second at the outer one's 1, which
            // gives 10 and 1.
            EXPECT_EQ(rounds(), (std::vector<int>{2, 1}));
            EXPECT_EQ(option("box_taken"), 8);
            throw std::runtime_error("inner");
        }),
                     std::runtime_error);
        EXPECT_EQ(rounds(), (std::vector<int>{10, 1}));
        EXPECT_EQ(option("box_taken"), 7);
    });
    EXPECT_EQ(rounds(), (std::vector<int>{10, 1}));
    EXPECT_EQ(store->magazines("ak47").front().mag_id, first);
}

TEST(StoreFile, AKilledWriterLeavesOnlyWholeTransactions) {
    TempDir dir;
    // Makes the file with its tables and closes it again at once, as the store returned is not
    // kept. The child can then open it, and the kill falls among the writes below, not in the
    // making of the tables.
    openQuietly(dir.store());
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        try {
            std::ostringstream notice;
            auto store = Store::open(dir.store(), notice);
            for (int i = 1;; ++i) {
                // Three writes in one transaction: a magazine for each of two guns, and the number
                // of the round. After any whole number of commits the three agree, which is what
                // the parent checks.
                store->transaction([&] {
                    store->addMagazine("a", "magazine01", i);
                    store->addMagazine("b", "magazine01", i);
                    store->setSetting("count", std::to_string(i));
                });
                const char done = 1;
                // The byte goes out only after the commit, so every byte the parent reads stands
                // for a transaction already in the file.
                if (write(pipeEnds[1], &done, 1) != 1) break;
            }
        } catch (...) {
        }
        // Leaves without unwinding. A child that ran on would finish the test a second time and
        // destroy its own copy of the TempDir, whose folder the parent is still using.
        _exit(1);
    }
    // With the parent's writing end closed, a child that dies early ends the pipe, and the read
    // below returns 0 instead of waiting for ever.
    close(pipeEnds[1]);
    // Kill it at some moment after a good number of commits, most likely inside a write.
    constexpr int kCommits = 40;
    int commits = 0;
    for (char c; commits < kCommits && read(pipeEnds[0], &c, 1) == 1;) ++commits;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    // Checked only after the child was killed and waited for, so a failure here leaves no writer
    // running.
    ASSERT_EQ(commits, kCommits);

    auto store = openQuietly(dir.store());
    const auto a = store->magazines("a");
    // At least as many as the bytes read, and usually more, since the child went on committing
    // until the kill. Stopped inside its 57th transaction, it would leave 56 magazines for each
    // gun and a count of 56.
    EXPECT_GE(a.size(), static_cast<size_t>(kCommits));
    EXPECT_EQ(store->magazines("b").size(), a.size());
    EXPECT_EQ(store->setting("count"), std::to_string(a.size()));
}

// A store of ours, closed, with enough in it to span many pages.
void writeRealStore(const fs::path& file) {
    // Leaves the file closed on return, so the caller may change its bytes or open it with plain
    // SQL. One transaction around the 400 magazines means one commit instead of 400.
    auto store = openQuietly(file);
    store->transaction([&] {
        for (int i = 0; i < 400; ++i)
            store->addMagazine("ak47", "magazine-with-a-long-part-id-" + std::to_string(i), i % 31);
    });
}

void sqlOn(const fs::path& file, const char* sql) {
    // Works below the store, with none of its checks, and makes the file if there is none, which
    // is how the cases build databases that are not stores.
    auto db = host::sqlite::Connection::open(file, host::sqlite::Connection::Mode::create);
    db.exec(sql);
}

TEST(StoreDamaged, IsKeptAsideWithOneNoticeAndAFreshStoreWorks) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path& file) {
             // A fixed seed gives the same bytes on every run.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& b : bytes) b = static_cast<char>(random());
             writeBytes(file, bytes);
         }},
        {"a short text file", [](const fs::path& file) { writeBytes(file, "not a store\n"); }},
        // SQLite takes a file this short for an empty database and would write over it.
        {"one byte", [](const fs::path& file) { writeBytes(file, "x"); }},
        {"one zero byte", [](const fs::path& file) { writeBytes(file, std::string(1, '\0')); }},
        {"SQLite's header and nothing more",
         [](const fs::path& file) { writeBytes(file, std::string("SQLite format 3\0", 16)); }},
        {"a truncated store",
         [](const fs::path& file) {
             writeRealStore(file);
             const std::string bytes = readBytes(file);
             // Makes sure the store is over 32768 bytes, so that the half left after the cut still
             // has its header and several pages, and it is the missing rest that gives it away.
             ASSERT_GT(bytes.size(), 8 * 4096u);
             writeBytes(file, bytes.substr(0, bytes.size() / 2));
         }},
        {"a store with a garbled page",
         [](const fs::path& file) {
             writeRealStore(file);
             std::string bytes = readBytes(file);
             // Overwrites 4096 bytes from the middle on. The header at the start stays good, so
             // reading that alone would not find the damage.
             for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 4096; ++i) bytes[i] = '\x5a';
             writeBytes(file, bytes);
         }},
        {"an empty database with pages it does not account for",
         [](const fs::path& file) {
             // The blob fills pages of its own, and deleting the table's entry from the schema
             // leaves them in the file with nothing pointing to them. The list of tables then
             // looks empty, though the file is not.
             sqlOn(file,
                   "CREATE TABLE notes (body TEXT);"
                   "INSERT INTO notes VALUES (randomblob(20000));"
                   "PRAGMA writable_schema = ON;"
                   "DELETE FROM sqlite_schema WHERE name = 'notes';");
         }},
        {"our store missing a table",
         [](const fs::path& file) {
             writeRealStore(file);
             sqlOn(file, "DROP TABLE accessory_slots");
         }},
        {"our store with a constraint changed",
         [](const fs::path& file) {
             writeRealStore(file);
             // The table has its usual name and columns, but slot 1 would be refused, so comparing
             // names alone would not tell it from ours.
             sqlOn(file,
                   "DROP TABLE accessory_slots;"
                   "CREATE TABLE accessory_slots (gun_id TEXT NOT NULL REFERENCES guns (gun_id) "
                   "ON DELETE CASCADE, slot_no INTEGER NOT NULL CHECK (slot_no >= 2), parts_id "
                   "TEXT, arrow TEXT, color TEXT, PRIMARY KEY (gun_id, slot_no));");
         }},
        {"our store with a unique index on a table of ours",
         [](const fs::path& file) {
             writeRealStore(file);
             // With this index a second magazine with the same part id could not be added, so it
             // changes what our writes do. A plain index on the same column is let be.
             sqlOn(file, "CREATE UNIQUE INDEX one_per_part ON magazines (parts_id)");
         }},
        {"our store with another program's trigger",
         [](const fs::path& file) {
             writeRealStore(file);
             // The trigger would make every new magazine fail, though all our tables are as they
             // should be.
             sqlOn(file,
                   "CREATE TRIGGER refuse BEFORE INSERT ON magazines "
                   "BEGIN SELECT RAISE(ABORT, 'no'); END;");
         }},
        {"a store whose header says only a later SQLite may write it",
         [](const fs::path& file) {
             writeRealStore(file);
             std::string bytes = readBytes(file);
             bytes[18] = 3;  // the file format's write version
             writeBytes(file, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.store();
        c.make(file);
        // Taken before the store opens the file, since the kept copy has to match these bytes
        // exactly, whatever the checks did on the way.
        const std::string damaged = readBytes(file);

        std::ostringstream notice;
        auto store = Store::open(file, notice);
        const auto kept = keptCopies(dir.path());
        ASSERT_EQ(kept.size(), 1u);
        // The whole list of lines is compared, so a second notice would fail this as well as a
        // wrong one.
        EXPECT_EQ(lines(notice.str()),
                  std::vector<std::string>{"gunsim: the store at " + file.string() +
                                           " was damaged; kept it as " + kept[0].string() +
                                           " and started a fresh one"});
        EXPECT_EQ(readBytes(kept[0]), damaged);  // kept as it was

        EXPECT_TRUE(store->magazines("ak47").empty());
        EXPECT_EQ(store->schemaVersion(), Store::kSchemaVersion);
        const int64_t id = store->addMagazine("ak47", "magazine01", 30);
        // Closes the fresh store so that the next line can open the file again; the magazine must
        // then come from the file.
        store.reset();
        EXPECT_EQ(openQuietly(file)->magazines("ak47"),
                  (std::vector<MagazineRecord>{{30, "magazine01", id}}));
        // Still one copy: the fresh store is a good one and is not itself set aside on the next
        // open.
        EXPECT_EQ(keptCopies(dir.path()).size(), 1u);
    }
}

TEST(StoreDamaged, AKeptCopyTakesItsWriteAheadLogAlong) {
    // A store of ours, damaged, in WAL mode, whose tables so far live only in its log, as a
    // killed process leaves it: the main file alone would look empty.
    TempDir dir;
    const fs::path original = dir.path() / "other.sqlite";
    {
        auto db = host::sqlite::Connection::open(original, host::sqlite::Connection::Mode::create);
        // In WAL mode new pages go to the log first and reach the main file only at a checkpoint.
        // SQLite makes one when the last connection closes, so the files are copied while this
        // connection is still open.
        db.exec(
            "PRAGMA journal_mode = WAL; PRAGMA application_id = 1735749235;"
            "PRAGMA user_version = 1;"
            "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('hello');");
        fs::copy_file(original, dir.store());
        fs::copy_file(original.string() + "-wal", dir.store().string() + "-wal");
    }
    std::ostringstream notice;
    auto store = Store::open(dir.store(), notice);
    const auto kept = keptCopies(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(lines(notice.str()).size(), 1u);

    // SQLite looks for the log under the database's own name with "-wal" added, so the note can be
    // read only if the log was renamed to match the kept copy.
    auto db = host::sqlite::Connection::open(kept[0], host::sqlite::Connection::Mode::existing);
    auto notes = db.prepare("SELECT body FROM notes");
    auto rows = notes.query();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text(0), "hello");
}

TEST(StoreDamaged, EachKeptCopyHasItsOwnName) {
    TempDir dir;
    for (int i = 1; i <= 3; ++i) {
        // Writes over the fresh store left by the round before, so that every open meets a damaged
        // file under the same name.
        writeBytes(dir.store(), "damaged " + std::to_string(i));
        std::ostringstream notice;
        // The returned store is dropped at once, which frees the file for the next round. The
        // rounds follow each other quickly, so copies may share the same time in their names and
        // then need the number at the end to differ.
        Store::open(dir.store(), notice);
        EXPECT_EQ(lines(notice.str()).size(), 1u);
        EXPECT_EQ(keptCopies(dir.path()).size(), static_cast<size_t>(i));
    }
}

// A file of no bytes is what SQLite itself treats as a new database, and there is nothing in it to
// lose. A single byte, by contrast, is content and is kept aside.
TEST(StoreDamaged, AnEmptyFileBecomesAStoreWithoutNotice) {
    TempDir dir;
    writeBytes(dir.store(), "");
    auto store = openQuietly(dir.store());
    store->addMagazine("ak47", "magazine01", 30);
    EXPECT_EQ(store->magazines("ak47").size(), 1u);
    EXPECT_TRUE(keptCopies(dir.path()).empty());
}

TEST(StoreOpen, AnUnusableLocationThrowsNamingThePathAndTheCauseAndKeepsWhatIsThere) {
    TempDir dir;
    writeBytes(dir.path() / "a-file", "x");
    fs::create_directory(dir.store());  // a folder where the store should be
    const fs::path pipe = dir.path() / "pipe";
    // Opening a pipe for reading waits until someone writes to it, so the kind of file has to be
    // looked at before the open, or this case would hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::string message;
    };
    const Case cases[] = {
        {dir.path() / "a-file" / "store.sqlite",
         "cannot make the folder " + (dir.path() / "a-file").string()},
        {dir.store(),
         "cannot open the store at " + dir.store().string() + ": a folder, not a store file"},
        {pipe, "cannot open the store at " + pipe.string() + ": not a regular file"},
        // SQLite would take "" for a temporary database and drop it, and all it was given, at exit.
        {"", "the store path is empty: name a file to keep the store in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::ostringstream notice;
        try {
            Store::open(c.path, notice);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            // Looks for the expected text at the very start only, as the system's own reason may
            // follow it.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            // The messages speak of a store and must not pass on SQLite's wording about a
            // database.
            EXPECT_EQ(std::string(e.what()).find("database"), std::string::npos) << e.what();
        }
        EXPECT_EQ(notice.str(), "");
    }
    // Neither the folder, the pipe nor the file in the way was moved, replaced or written to.
    EXPECT_TRUE(fs::is_directory(dir.store()));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(readBytes(dir.path() / "a-file"), "x");
    EXPECT_TRUE(keptCopies(dir.path()).empty());
}

// A file SQLite reads but that is not a store this build may write: refused with one line, and
// left exactly as it was, never kept aside as damaged.
TEST(StoreOpen, ANewerStoreOrAnotherProgramsDatabaseIsRefusedAndLeftUntouched) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string cause;
    };
    const std::string newer = "made by a newer version: not opened";
    const std::string foreign = "another program's database, not a gunsim store: not opened";
    const Case cases[] = {
        {"a store from a newer version",
         [](const fs::path& file) {
             writeRealStore(file);
             // One above this build's version, the nearest number that has to be refused.
             const std::string newer =
                 "PRAGMA user_version = " + std::to_string(Store::kSchemaVersion + 1);
             sqlOn(file, newer.c_str());
         },
         newer},
        {"a newer store with tables this build does not know",
         [](const fs::path& file) {
             writeRealStore(file);
             // Without its settings table the file would count as damaged if the tables were
             // checked first. The version must be looked at before them, so that a newer store is
             // refused and not set aside.
             sqlOn(file, "DROP TABLE settings; CREATE TABLE pouches (x); PRAGMA user_version = 99");
         },
         newer},
        {"another program's database",
         [](const fs::path& file) {
             sqlOn(file,
                   "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                   "INSERT INTO notes (body) VALUES ('hello');");
         },
         foreign},
        {"another program's database at our version number",
         [](const fs::path& file) {
             // A table name and version number like ours are not enough to make it a store.
             sqlOn(file, "CREATE TABLE magazines (x); PRAGMA user_version = 1;");
         },
         foreign},
        {"another program's database with an id of its own and nothing in it",
         [](const fs::path& file) { sqlOn(file, "PRAGMA application_id = 42"); }, foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.store();
        c.make(file);
        const std::string before = readBytes(file);
        std::ostringstream notice;
        // Tried twice, so that a first refusal which changed the file or kept hold of it would
        // show in the second message.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                Store::open(file, notice);
                ADD_FAILURE() << "opened";
            } catch (const StoreError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "cannot open the store at " + file.string() + ": " + c.cause);
            }
        }
        EXPECT_EQ(notice.str(), "");
        EXPECT_EQ(readBytes(file), before);
        EXPECT_TRUE(keptCopies(dir.path()).empty());
        // A log left beside the file would mean that the open had begun to use it as a store of
        // its own.
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    }
}

// Tables a user added beside ours, their indexes and views, and plain indexes on our tables
// change nothing we read or write: the store opens as it is, and they stay.
TEST(StoreOpen, WhatAUserAddedBesideOurTablesIsLetBe) {
    TempDir dir;
    int64_t id = 0;
    {
        auto store = openQuietly(dir.store());
        id = store->addMagazine("ak47", "magazine01", 30);
    }
    // Unlike the damaged cases, the trigger here is on the user's own table and the index on
    // magazines is not unique, so no write of ours can fail or change because of them. ANALYZE
    // adds SQLite's own statistics table, which must be accepted too.
    sqlOn(dir.store(),
          "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine');"
          "CREATE INDEX notes_body ON notes (body);"
          "CREATE TRIGGER notes_stamp AFTER INSERT ON notes BEGIN SELECT 1; END;"
          "CREATE VIEW full_magazines AS SELECT * FROM magazines WHERE num = 30;"
          "CREATE INDEX magazines_by_part ON magazines (parts_id);"
          "ANALYZE;");
    {
        auto store = openQuietly(dir.store());
        EXPECT_EQ(store->magazines("ak47"), (std::vector<MagazineRecord>{{30, "magazine01", id}}));
        // Writes as well as reads, since the user's index on magazines has to be kept up with each
        // change.
        store->setMagazineRounds(id, 12);
        store->addMagazine("ak47", "magazine02", 5);
    }
    EXPECT_TRUE(keptCopies(dir.path()).empty());
    auto db = host::sqlite::Connection::open(dir.store(), host::sqlite::Connection::Mode::existing);
    // The names are sorted in the inner query before they are joined, so the one string compared
    // below does not depend on the order in which they were made.
    auto names = db.prepare(
        "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema WHERE name IN "
        "('notes', 'notes_body', 'notes_stamp', 'full_magazines', 'magazines_by_part') "
        "ORDER BY name)");
    auto rows = names.query();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text(0), "full_magazines magazines_by_part notes notes_body notes_stamp");
}

// One writer to a file: a second Store is refused at once, whichever path names the file (a
// hard link, a symbolic link, another spelling) and whichever process asks, and may open it
// once the first has closed it or been killed.
TEST(StoreOpen, ASecondStoreOnAnOpenFileIsRefused) {
    TempDir dir;
    const std::string refused = ": another gunsim has it open; close that one first";
    const fs::path other = dir.path() / "." / "store.sqlite";
    const fs::path hardLink = dir.path() / "hard.sqlite";
    const fs::path symLink = dir.path() / "sub" / "soft.sqlite";
    {
        auto first = openQuietly(dir.store());
        first->addMagazine("ak47", "magazine01", 30);
        // The links are made while the store is open, so whatever marks it as taken must belong to
        // the file itself and not to the path it was opened by.
        fs::create_hard_link(dir.store(), hardLink);
        fs::create_directory(dir.path() / "sub");
        fs::create_symlink(dir.store(), symLink);
        for (const fs::path& path : {dir.store(), other, hardLink, symLink}) {
            SCOPED_TRACE(path);
            std::ostringstream notice;
            try {
                Store::open(path, notice);
                ADD_FAILURE() << "a second store opened";
            } catch (const StoreError& e) {
                // The message names the path that was asked for, link or not, so the user finds
                // the name they gave.
                EXPECT_EQ(std::string(e.what()),
                          "cannot open the store at " + path.string() + refused);
            }
            EXPECT_EQ(notice.str(), "");
        }
        // The refused attempts must not free the first store's hold or break its writing. With
        // POSIX record locks, closing any descriptor of the file in the same process would drop
        // the lock, so they need care here.
        first->addMagazine("ak47", "magazine01", 29);  // the first one still writes
    }
    // The store opened here ends with the statement, so the file is free again before the child
    // asks for it.
    EXPECT_EQ(openQuietly(dir.store())->magazines("ak47").size(), 2u);

    // Another process holds it, until it is killed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            std::ostringstream notice;
            auto store = Store::open(dir.store(), notice);
            const char done = 1;
            // The byte says that the store is open; the child then sleeps with it held until it is
            // killed.
            if (write(ready[1], &done, 1) == 1) pause();
        } catch (...) {
        }
        _exit(1);
    }
    close(ready[1]);
    char c = 0;
    // Waits for the child to have the store. If it failed to open it, the pipe ends, the read
    // returns 0 and the test stops here.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    std::ostringstream notice;
    EXPECT_THROW(Store::open(dir.store(), notice), StoreError);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The kill gave the child no chance to clean up, so the hold has to end with the process and
    // not rest on a mark left in the folder.
    EXPECT_EQ(openQuietly(dir.store())->magazines("ak47").size(), 2u);
    EXPECT_EQ(notice.str(), "");
}

// Values a user or another tool wrote that this build cannot use: each is said once, read as
// absent, and left in the file as it was.
TEST(StoreValues, ADamagedValueIsSaidOnceReadAsAbsentAndLeftInTheFile) {
    struct Case {
        const char* what;
        const char* sql;  // run with CHECK constraints off, as another tool may write
        std::function<void(Store&)> read;
        std::string said;
        const char* stillStored;  // a query whose one value must not change
    };
    const std::string kept = "; it is not used and stays in the file as it is";
    // The second magazine is the damaged one. It is left out of the list and of the picks alike:
    // skipping one finds nothing, so it is not counted as a place either.
    auto magazines = [](Store& s) {
        EXPECT_EQ(s.magazines("ak47"), (std::vector<MagazineRecord>{{30, "magazine01", 1}}));
        EXPECT_EQ(s.getMagNext("ak47"), (MagazineRecord{30, "magazine01", 1}));
        EXPECT_EQ(s.getMagNext("ak47", 1), std::nullopt);
    };
    auto noPose = [](Store& s) { EXPECT_EQ(s.pose("aw50"), std::nullopt); };
    // A damaged count has no value, like one never set, but carries a flag so that the caller can
    // tell the two apart.
    auto noCount = [](Store& s) {
        const host::StoredCount count = s.getCountOption("aw50", "loose_rounds");
        EXPECT_EQ(count.value, std::nullopt);
        EXPECT_TRUE(count.damaged);
    };
    const Case cases[] = {
        {"rounds beyond an int",
         "INSERT INTO magazines (gun_id, parts_id, num) VALUES "
         "('ak47', 'magazine02', 3000000000)",
         magazines,
         "magazine 2 of 'ak47' holds 3000000000 rounds (expected a whole number from 0 to "
         "1000000)",
         "SELECT num FROM magazines WHERE mag_id = 2"},
        {"rounds below 0",
         "INSERT INTO magazines (gun_id, parts_id, num) VALUES ('ak47', 'magazine02', -5)",
         magazines, "magazine 2 of 'ak47' holds -5 rounds",
         "SELECT num FROM magazines WHERE mag_id = 2"},
        {"rounds as text",
         "INSERT INTO magazines (gun_id, parts_id, num) VALUES ('ak47', 'magazine02', 'lots')",
         magazines, "magazine 2 of 'ak47' holds 'lots' rounds",
         "SELECT num FROM magazines WHERE mag_id = 2"},
        {"a fraction of a round",
         "INSERT INTO magazines (gun_id, parts_id, num) VALUES ('ak47', 'magazine02', 2.5)",
         magazines, "magazine 2 of 'ak47' holds 2.5 rounds",
         "SELECT num FROM magazines WHERE mag_id = 2"},
        {"an id a double cannot hold",
         "INSERT INTO magazines (mag_id, gun_id, parts_id, num) VALUES "
         "(9007199254740993, 'ak47', 'magazine02', 7)",
         magazines, "magazine 9007199254740993 of 'ak47' holds 7 rounds",
         "SELECT num FROM magazines WHERE mag_id = 9007199254740993"},
        {"loose rounds beyond an int",
         "INSERT INTO gun_options VALUES ('aw50', 'loose_rounds', 3e9)", noCount,
         "'loose_rounds' of 'aw50' is 3e+09 (expected a whole number from 0 to 1000000)",
         "SELECT num FROM gun_options"},
        {"loose rounds in fractions",
         "INSERT INTO gun_options VALUES ('aw50', 'loose_rounds', 2.5)", noCount,
         "'loose_rounds' of 'aw50' is 2.5", "SELECT num FROM gun_options"},
        {"an option as text",
         "INSERT INTO gun_options VALUES ('aw50', 'loose_rounds', 'ten\n\x1b[31m')",
         [&](Store& s) {
             // Text that is not a number is also absent when asked for as a plain option. In the
             // notice its newline and escape character are spelled out, which keeps the message on
             // one line and free of terminal codes.
             noCount(s);
             EXPECT_EQ(s.getMygunOption("aw50", "loose_rounds"), std::nullopt);
         },
         "'loose_rounds' of 'aw50' is 'ten\\n\\x1b[31m' (expected a number)",
         "SELECT num FROM gun_options"},
        {"an infinite option", "INSERT INTO gun_options VALUES ('aw50', 'loose_rounds', 9e999)",
         [&](Store& s) {
             noCount(s);
             EXPECT_EQ(s.getMygunOption("aw50", "loose_rounds"), std::nullopt);
         },
         "'loose_rounds' of 'aw50' is Inf (expected a number)", "SELECT num FROM gun_options"},
        {"a slot number beyond an int",
         "INSERT INTO accessory_slots VALUES ('ak47', 4294967297, 'sight01', NULL, NULL)",
         [](Store& s) {
             // 4294967297 is 2 to the 32nd plus 1, so cut down to 32 bits it would become slot 1
             // and take the place of the light. Only the light may be listed.
             EXPECT_EQ(s.slots("ak47"),
                       (std::map<int, FittedSlot>{{1, {"light01", std::nullopt, std::nullopt}}}));
         },
         "an accessory slot of 'ak47' is numbered 4294967297 (expected a whole number from 1 to "
         "2147483647)",
         "SELECT parts_id FROM accessory_slots WHERE slot_no = 4294967297"},
        {"a hammer the gun has no state for",
         "INSERT INTO gun_poses (gun_id, bolt, bolt_x, hammer, chamber) "
         "VALUES ('aw50', 'closed', 0, 'sprung', 'empty')",
         noPose,
         "the pose of 'aw50' is 'closed', 0.0, 'sprung', 'empty', NULL, NULL, NULL, NULL, NULL, "
         "NULL (expected a bolt",
         "SELECT hammer FROM gun_poses"},
        {"a selector before its first position",
         "INSERT INTO gun_poses (gun_id, bolt, bolt_x, hammer, chamber, selected_no) "
         "VALUES ('aw50', 'held', 40, 'cocked', 'empty', 0)",
         noPose, "the pose of 'aw50' is 'held', 40.0, 'cocked', 'empty', 0, NULL, NULL,",
         "SELECT selected_no "
         "FROM gun_poses"},
        {"a bolt travel as text",
         "INSERT INTO gun_poses (gun_id, bolt, bolt_x, hammer, chamber, selected_no, safety_no, "
         "handle_frame) VALUES ('aw50', 'open', 'far', 'down', 'case', 1, 2, 3)",
         noPose, "the pose of 'aw50' is 'open', 'far', 'down', 'case', 1, 2, 3,",
         "SELECT bolt_x FROM "
         "gun_poses"},
        {"a bolt held by a handle it was never held by",
         "INSERT INTO gun_poses (gun_id, bolt, bolt_x, hammer, chamber, bolt_hold) "
         "VALUES ('aw50', 'held', 40, 'cocked', 'empty', 'hook')",
         noPose,
         "the pose of 'aw50' is 'held', 40.0, 'cocked', 'empty', NULL, NULL, NULL, 'hook', NULL, "
         "NULL",
         "SELECT bolt_hold FROM gun_poses"},
        {"a closed bolt held back by its handle",
         "INSERT INTO gun_poses (gun_id, bolt, bolt_x, hammer, chamber, bolt_hold) "
         "VALUES ('aw50', 'closed', 0, 'cocked', 'empty', 'handle')",
         noPose,
         "the pose of 'aw50' is 'closed', 0.0, 'cocked', 'empty', NULL, NULL, NULL, "
         "'handle'",
         "SELECT bolt_hold FROM gun_poses"},
        {"a chamber that holds a shell",
         "INSERT INTO gun_poses (gun_id, bolt, bolt_x, hammer, chamber, cylinder, chamber_no) "
         "VALUES ('aw50', 'closed', 0, 'down', 'empty', 'RRS', 1)",
         noPose,
         "the pose of 'aw50' is 'closed', 0.0, 'down', 'empty', NULL, NULL, NULL, NULL, "
         "'RRS', 1",
         "SELECT cylinder FROM gun_poses"},
        {"a hammer over a chamber the cylinder lacks",
         "INSERT INTO gun_poses (gun_id, bolt, bolt_x, hammer, chamber, cylinder, chamber_no) "
         "VALUES ('aw50', 'closed', 0, 'down', 'empty', 'RRC', 4)",
         noPose,
         "the pose of 'aw50' is 'closed', 0.0, 'down', 'empty', NULL, NULL, NULL, NULL, "
         "'RRC', 4",
         "SELECT chamber_no FROM gun_poses"},
        // The build reads its slots one by one, never slot 0: said all the same.
        {"a slot numbered 0",
         "INSERT INTO accessory_slots VALUES ('ak47', 0, 'sight01', NULL, NULL)",
         [](Store& s) {
             // Reads slot 1 alone and still expects the notice about slot 0, so asking for one
             // slot has to look at the numbers of them all.
             EXPECT_EQ(s.slot("ak47", 1), (FittedSlot{"light01", std::nullopt, std::nullopt}));
         },
         "an accessory slot of 'ak47' is numbered 0 (expected a whole number from 1 to "
         "2147483647)",
         "SELECT parts_id FROM accessory_slots WHERE slot_no = 0"},
        {"rounds fired below 0", "INSERT INTO gun_options VALUES ('aw50', 'fired_rounds', -1e9)",
         [](Store& s) { EXPECT_EQ(host::RoundBox(s, "aw50").firedRounds(), 0); },
         "'fired_rounds' of 'aw50' is -1e+09 (expected a whole number from 0 to "
         "9007199254740992)",
         "SELECT num FROM gun_options WHERE name = 'fired_rounds'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        {
            auto store = openQuietly(dir.store());
            // A good magazine with id 1 and a good slot 1 stand beside the damaged value in every
            // case, so the readers can check that these are still answered. The next magazine
            // added gets id 2, which the messages name.
            store->addMagazine("ak47", "magazine01", 30);
            store->setSlot("ak47", 1, FittedSlot{"light01", std::nullopt, std::nullopt});
        }
        {
            auto db = host::sqlite::Connection::open(dir.store(),
                                                     host::sqlite::Connection::Mode::existing);
            // Holds for this connection only, so the store that opens the file later has its own
            // checks on.
            db.exec("PRAGMA ignore_check_constraints = ON");
            db.exec("INSERT OR IGNORE INTO guns (gun_id) VALUES ('aw50')");
            db.exec(c.sql);
        }
        // Reads the stored value through a connection of its own, closed again on return, so it
        // sees the file and not the store's view of it.
        auto valueOf = [&] {
            auto db = host::sqlite::Connection::open(dir.store(),
                                                     host::sqlite::Connection::Mode::existing);
            auto q = db.prepare(c.stillStored);
            auto rows = q.query();
            EXPECT_TRUE(rows.next());
            return rows.text(0);
        };
        const auto before = valueOf();

        std::ostringstream notice;
        {
            auto store = openQuietly(dir.store());
            // The store keeps hold of this stream to write to later, so notice is declared outside
            // the block and outlives the store.
            store->setNotices(&notice);
            c.read(*store);
            c.read(*store);  // said once only
            // Writing beside it leaves it be.
            store->setMagazineRounds(1, 30);
            store->addMagazine("g17", "magazine01", 17);
            store->setMygunOption("aw50", "other", 1);
            // Reads once more after the writes. They may make the store read the file afresh, but
            // must not make it forget that the value was already reported.
            c.read(*store);
        }
        const auto said = lines(notice.str());
        ASSERT_EQ(said.size(), 1u) << notice.str();
        EXPECT_EQ(said[0].rfind("gunsim: the store at " + dir.store().string() +
                                    " holds a damaged value: " + c.said,
                                0),
                  0u)
            << said[0];
        EXPECT_TRUE(said[0].ends_with(kept)) << said[0];
        // The value is the same after three reads and the writes around it: it was neither mended
        // nor deleted.
        EXPECT_EQ(valueOf(), before);
        // A damaged value is not a damaged file, so the store goes on in place and no copy is
        // made.
        EXPECT_TRUE(keptCopies(dir.path()).empty());
    }
}

// Too many rounds are lowered to the limit instead of refused, the same way that counts below zero
// are raised to 0.
TEST(StoreMagazines, RoundsAboveTheMostACountHoldsAreStoredAsThatMost) {
    auto store = Store::openInMemory();
    const int64_t id = store->addMagazine("ak47", "magazine01", INT_MAX);
    EXPECT_EQ(store->magazines("ak47"),
              (std::vector<MagazineRecord>{{Store::kMaxCount, "magazine01", id}}));
    // One above the limit, the closest count that has to be lowered.
    store->setMagazineRounds(id, Store::kMaxCount + 1);
    EXPECT_EQ(store->getMagNext("ak47")->num, Store::kMaxCount);
}

TEST(StoreOpen, DefaultPathIsUnderXdgDataHomeElseHome) {
    TempDir dir;
    const std::string xdg = (dir.path() / "xdg").string();
    const std::string home = (dir.path() / "home").string();
    struct Case {
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    const Case cases[] = {
        {{{"XDG_DATA_HOME", xdg}, {"HOME", home}}, fs::path(xdg) / "gunsim/store.sqlite"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", home}},
         fs::path(home) / ".local/share/gunsim/store.sqlite"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", home}},
         fs::path(home) / ".local/share/gunsim/store.sqlite"},
        {{{"HOME", home}}, fs::path(home) / ".local/share/gunsim/store.sqlite"},
    };
    for (const auto& c : cases) {
        // Stands in for the process's environment, so the test neither reads nor changes the real
        // one. An unset name gives nullopt while one set to nothing gives an empty string; the
        // cases expect HOME to be used after either.
        const auto env = [&](std::string_view name) -> std::optional<std::string> {
            auto found = c.env.find(std::string(name));
            if (found == c.env.end()) return std::nullopt;
            return found->second;
        };
        const fs::path path = Store::defaultPath(env);
        EXPECT_EQ(path, c.expected);
        // Asking for the path also makes the folder it lies in, so a store can be opened there
        // straight away.
        EXPECT_TRUE(fs::is_directory(path.parent_path())) << path;
    }
    // With neither variable set there is no folder to choose, and that is an error rather than a
    // path in the current folder.
    EXPECT_THROW(Store::defaultPath([](std::string_view) { return std::nullopt; }), StoreError);
}

}  // namespace

}  // namespace store_test
