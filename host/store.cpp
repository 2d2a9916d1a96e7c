#include "host/store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/echo.hpp"
#include "host/store_file.hpp"
#include "host/store_image.hpp"
#include "host/store_schema.hpp"
#include "host/store_statements.hpp"

namespace host {

namespace fs = std::filesystem;
using sqlite::Statement;

namespace {

// Long enough to outlast another instance's write, short enough not to look hung.
constexpr int kBusyTimeoutMs = 5000;
// While saves are kept in memory each change tries the store once more, this long at most, so
// that working the gun never stalls on a lock that is still held.
constexpr int kRetryWaitMs = 20;

// Why a save failed, as the user is told it.
std::string saveFailure(const StoreError& e) {
    const auto* failed = dynamic_cast<const sqlite::Error*>(&e);
    if (!failed) return e.what();
    switch (failed->primaryCode()) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the store is locked";
        case SQLITE_FULL:
            return "disk full";
        default:
            return failed->reason();
    }
}

// Codes that say the file's content is not what a store of ours holds, as opposed to the file
// being unreachable, locked by another process or on a failing disk; only the first kind is
// kept aside and replaced.
bool isDamage(const sqlite::Error& e) {
    // The file opened for writing, yet SQLite will not write it: its header claims a file format
    // only a later SQLite may write. (A folder or shared-memory file that cannot be written has
    // an extended code of its own.)
    if (e.code() == SQLITE_READONLY) return true;
    switch (e.primaryCode()) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a statement of ours does not fit the file's tables
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_FORMAT:
        case SQLITE_RANGE:
        // A record whose header claims more bytes than any value may hold: SQLite reports it as
        // too big or as out of memory. A store of a few pages never needs more than the app has.
        case SQLITE_TOOBIG:
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

bool isEmptyDatabase(const sqlite::Connection& db) {
    Statement count = db.prepare("SELECT count(*) FROM sqlite_schema");
    auto rows = count.query();
    return rows.next() && rows.int64(0) == 0;
}

// Sound pages, records and indexes. A value that breaks one of our CHECK or NOT NULL rules (as a
// tool that turns the checks off may write) is a damaged value, which the reader finds, says and
// passes over; it does not make the rest of the store unreadable.
bool passesIntegrityCheck(const sqlite::Connection& db) {
    Statement check = db.prepare("PRAGMA integrity_check");
    auto rows = check.query();
    bool any = false;
    while (rows.next()) {
        any = true;
        const std::string line = rows.text(0).value_or("");
        if (line == "ok" || line.starts_with("CHECK constraint failed in ") ||
            line.starts_with("NULL value in "))
            continue;
        return false;
    }
    return any;
}

void configure(sqlite::Connection& db) {
    db.setBusyTimeout(kBusyTimeoutMs);
    db.exec("PRAGMA foreign_keys = ON");
    // A commit is on disk before it returns, and a process killed at any point leaves the last
    // committed state: the WAL is replayed or dropped as a whole at the next open.
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = FULL");
}

// Reading is not enough: the file must take writes. A header claiming a file format only a later
// SQLite may write lets every read and even BEGIN through, and refuses the first page written;
// writing the version the file already holds, and rolling it back, finds out.
void checkWritable(sqlite::Connection& db) {
    static const std::string rewrite =
        "PRAGMA user_version = " + std::to_string(store_schema::kVersion);
    db.exec("BEGIN IMMEDIATE");
    try {
        db.exec(rewrite.c_str());
    } catch (...) {
        db.execQuietly("ROLLBACK");
        throw;
    }
    db.exec("ROLLBACK");
}

// How many magazines to pass over in pick order.
int64_t skipCount(double addmag) {
    if (!(addmag > 0)) return 0;  // negative and NaN alike
    if (addmag >= 9.0e18) return INT64_MAX;
    return static_cast<int64_t>(std::floor(addmag));
}

// Only rows the magazine queries let through (a whole count from 0 to kMaxCount) come here.
MagazineRecord magazineFrom(const Statement::Rows& rows) {
    return {
        .num = static_cast<int>(rows.int64(0)), .parts_id = rows.text(1), .mag_id = rows.int64(2)};
}

int storedRounds(int num) {
    return std::clamp(num, 0, Store::kMaxCount);
}

// The SQL condition a magazine's row meets when its values are of use: its count is a whole
// number in range, and its id comes back unchanged from the gun status, which holds a double.
const std::string& usableMagazine() {
    static const std::string condition =
        "typeof(num) = 'integer' AND num BETWEEN 0 AND " + std::to_string(Store::kMaxCount) +
        " AND mag_id BETWEEN 1 AND " + std::to_string(int64_t(1) << 53);
    return condition;
}

FittedSlot slotFrom(const Statement::Rows& rows, int first) {
    return {
        .parts_id = rows.text(first), .arrow = rows.text(first + 1), .color = rows.text(first + 2)};
}

template <class... Args>
std::optional<std::string> firstText(Statement& statement, const Args&... args) {
    auto rows = statement.query(args...);
    if (!rows.next()) return std::nullopt;
    return rows.text(0);
}

std::map<std::string, std::string> textMap(Statement& statement, const std::string& gun_id) {
    std::map<std::string, std::string> result;
    auto rows = statement.query(gun_id);
    while (rows.next()) result.emplace(rows.text(0).value_or(""), rows.text(1).value_or(""));
    return result;
}

void setChoice(CategoryStatements& sql, const std::string& gun_id, const std::string& category,
               const std::optional<std::string>& value) {
    if (value)
        sql.set.run(gun_id, category, *value);
    else
        sql.remove.run(gun_id, category);
}

}  // namespace

Store::Statements::Statements(const sqlite::Connection& db)
    : addGun(db.prepare("INSERT INTO guns (gun_id) VALUES (?1) ON CONFLICT (gun_id) DO NOTHING")),
      defaultMagsLoaded(db.prepare("SELECT default_mags_loaded FROM guns WHERE gun_id = ?1")),
      markDefaultMagsLoaded(
          db.prepare("UPDATE guns SET default_mags_loaded = 1 WHERE gun_id = ?1")),
      magList(db.prepare("SELECT num, parts_id, mag_id FROM magazines WHERE gun_id = ?1 AND " +
                         usableMagazine() + " ORDER BY num DESC, mag_id ASC")),
      magDamaged(db.prepare("SELECT mag_id, quote(num) FROM magazines WHERE gun_id = ?1 AND "
                            "NOT (" +
                            usableMagazine() + ")")),
      magAdd(db.prepare("INSERT INTO magazines (gun_id, parts_id, num) VALUES (?1, ?2, ?3)")),
      magSetRounds(db.prepare("UPDATE magazines SET num = ?2 WHERE mag_id = ?1")),
      magRemove(db.prepare("DELETE FROM magazines WHERE gun_id = ?1 AND mag_id = ?2")),
      optionGet(db.prepare("SELECT num, typeof(num) IN ('integer', 'real'), quote(num) FROM "
                           "gun_options WHERE gun_id = ?1 AND name = ?2")),
      optionSet(db.prepare("INSERT INTO gun_options (gun_id, name, num) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (gun_id, name) DO UPDATE SET num = excluded.num")),
      fitted{
          db.prepare("SELECT parts_id FROM fitted_parts WHERE gun_id = ?1 AND category = ?2"),
          db.prepare("INSERT INTO fitted_parts (gun_id, category, parts_id) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (gun_id, category) DO UPDATE SET parts_id = excluded.parts_id"),
          db.prepare("DELETE FROM fitted_parts WHERE gun_id = ?1 AND category = ?2"),
          db.prepare("SELECT category, parts_id FROM fitted_parts WHERE gun_id = ?1"),
          db.prepare("DELETE FROM fitted_parts WHERE gun_id = ?1"),
      },
      patterns{
          db.prepare("SELECT pattern_id FROM patterns WHERE gun_id = ?1 AND category = ?2"),
          db.prepare(
              "INSERT INTO patterns (gun_id, category, pattern_id) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (gun_id, category) DO UPDATE SET pattern_id = excluded.pattern_id"),
          db.prepare("DELETE FROM patterns WHERE gun_id = ?1 AND category = ?2"),
          db.prepare("SELECT category, pattern_id FROM patterns WHERE gun_id = ?1"),
          db.prepare("DELETE FROM patterns WHERE gun_id = ?1"),
      },
      slotGet(db.prepare("SELECT parts_id, arrow, color FROM accessory_slots WHERE gun_id = ?1 "
                         "AND slot_no = ?2")),
      slotSet(db.prepare(
          "INSERT INTO accessory_slots (gun_id, slot_no, parts_id, arrow, color) "
          "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (gun_id, slot_no) DO UPDATE SET "
          "parts_id = excluded.parts_id, arrow = excluded.arrow, color = excluded.color")),
      slotRemove(db.prepare("DELETE FROM accessory_slots WHERE gun_id = ?1 AND slot_no = ?2")),
      slotList(db.prepare(
          "SELECT slot_no, parts_id, arrow, color, typeof(slot_no) = 'integer' AND slot_no "
          "BETWEEN 1 AND 2147483647, quote(slot_no) FROM accessory_slots WHERE gun_id = ?1 "
          "ORDER BY slot_no")),
      slotReset(db.prepare("DELETE FROM accessory_slots WHERE gun_id = ?1")),
      settingGet(db.prepare("SELECT value FROM settings WHERE key = ?1")),
      settingSet(db.prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value")),
      poseGet(db.prepare(store_pose::kGetSql)),
      poseSet(db.prepare(store_pose::kSetSql)),
      choices(db.prepare("SELECT 0, category, parts_id FROM fitted_parts WHERE gun_id = ?1 "
                         "AND typeof(category) = 'text' UNION ALL "
                         "SELECT 1, category, pattern_id FROM patterns WHERE gun_id = ?1 "
                         "AND typeof(category) = 'text'")) {}

// What an existing file turned out to be.
enum class Store::Verdict {
    ours,     // a store this build can read and write, or a sound empty database
    newer,    // ours, from a later version: left alone
    foreign,  // another program's database: left alone
    damaged,  // kept aside and replaced
};

struct Store::Opened {
    std::unique_ptr<Store> store;  // set for `ours`
    Verdict verdict;
};

// Looks before writing anything, so a file that is not ours is kept unchanged.
Store::Verdict Store::classify(const sqlite::Connection& db) {
    const int application = store_schema::applicationId(db);
    const int version = store_schema::version(db);
    if (application == store_schema::kApplicationId) {
        // Whatever a later version keeps, this build could only misread it or write over it.
        if (version > store_schema::kVersion) return Verdict::newer;
        return store_schema::matches(db, version) && passesIntegrityCheck(db) ? Verdict::ours
                                                                              : Verdict::damaged;
    }
    // Nothing in it yet, as a store killed while it was first made leaves it. Even an empty
    // database must be sound: tables made on top of a broken page count or free list would be
    // taken for damage at the next open, and the user's writes with them.
    if (application == 0 && version == 0 && isEmptyDatabase(db))
        return passesIntegrityCheck(db) ? Verdict::ours : Verdict::damaged;
    // A store of ours always carries our id beside its tables.
    return Verdict::foreign;
}

Store::Store(sqlite::Connection db, std::string name)
    : db_(std::move(db)), sql_(std::make_unique<Statements>(db_)), name_(std::move(name)) {}

Store::~Store() = default;

Store::Opened Store::openFile(const fs::path& path, sqlite::Connection::Mode mode) {
    const std::string cannotOpen = "cannot open the store at " + path.string() + ": ";
    std::error_code ec;
    const bool hadLog = fs::exists(fs::path(path.string() + "-wal"), ec);
    try {
        sqlite::Connection db = sqlite::Connection::open(path, mode);
        if (db.readOnly()) throw StoreError(cannotOpen + "it is read-only");
        db.setBusyTimeout(kBusyTimeoutMs);
        // Until the file is accepted, closing must not fold its log into it: a file turned
        // down is kept aside, or left, as it was found.
        db.setCheckpointOnClose(false);
        try {
            if (Verdict verdict = classify(db); verdict != Verdict::ours) {
                // A file left alone loses the empty log and index that reading it made.
                if (!hadLog && verdict != Verdict::damaged) db.setCheckpointOnClose(true);
                return {nullptr, verdict};
            }
            configure(db);
            store_schema::migrate(db);
            checkWritable(db);
            auto store =
                std::unique_ptr<Store>(new Store(std::move(db), "the store at " + path.string()));
            store->db_.setCheckpointOnClose(true);
            return {std::move(store), Verdict::ours};
        } catch (const sqlite::Error& e) {
            if (isDamage(e)) return {nullptr, Verdict::damaged};
            throw;
        }
    } catch (const sqlite::Error& e) {
        throw StoreError(cannotOpen + e.reason());
    }
}

std::unique_ptr<Store> Store::open(const fs::path& path, std::ostream& notice) {
    // SQLite would take "" for a temporary database, dropped at exit with all it was given.
    if (path.empty()) throw StoreError("the store path is empty: name a file to keep the store in");
    const std::string cannotOpen = "cannot open the store at " + path.string() + ": ";
    store_file::makeFolderFor(path);
    const store_file::Found found = store_file::whatIsAt(path);
    // Looked at before the lock is taken, which makes the file where there is none.
    if (found == store_file::Found::folder)
        throw StoreError(cannotOpen + "a folder, not a store file");
    if (found == store_file::Found::notAFile) throw StoreError(cannotOpen + "not a regular file");
    StoreLock lock = StoreLock::take(path);
    Opened opened{nullptr, Verdict::damaged};
    switch (found) {
        case store_file::Found::folder:
        case store_file::Found::notAFile:  // refused above
        case store_file::Found::nothing:
            break;
        case store_file::Found::emptyFile:
        case store_file::Found::sqliteFile:
            opened = openFile(path, sqlite::Connection::Mode::existing);
            [[fallthrough]];
        case store_file::Found::otherFile:
            if (opened.verdict == Verdict::newer)
                throw StoreError(cannotOpen + "made by a newer version: not opened");
            if (opened.verdict == Verdict::foreign)
                throw StoreError(cannotOpen +
                                 "another program's database, not a gunsim store: not opened");
            if (!opened.store) {
                const fs::path kept = store_file::keepAside(path);
                // The lock held the file now kept aside; the fresh one is held before that goes.
                lock = StoreLock::take(path);
                notice << "gunsim: the store at " << path.string() << " was damaged; kept it as "
                       << kept.string() << " and started a fresh one\n";
            }
            break;
    }
    if (!opened.store) opened = openFile(path, sqlite::Connection::Mode::create);
    if (!opened.store) throw StoreError(cannotOpen + "another program wrote something else there");
    opened.store->lock_ = std::move(lock);
    return std::move(opened.store);
}

std::unique_ptr<Store> Store::openInMemory() {
    sqlite::Connection db = store_image::freshInMemory();
    configure(db);
    return std::unique_ptr<Store>(new Store(std::move(db), "the store in memory"));
}

fs::path Store::defaultPath(const config::Environment& env) {
    return store_file::defaultPath(env);
}

void Store::addGun(const std::string& gun_id) {
    sql_->addGun.run(gun_id);
}

void Store::reportDamaged(const std::string& key, const std::string& what) {
    if (!notices_ || !reported_.insert(key).second) return;
    *notices_ << "gunsim: " << name_ << " holds a damaged value: " << what
              << "; it is not used and stays in the file as it is\n";
}

void Store::reportDamagedMagazines(const std::string& gun_id) {
    if (!notices_) return;
    auto rows = sql_->magDamaged.query(gun_id);
    while (rows.next()) {
        const std::string id = rows.text(0).value_or("?");
        reportDamaged("magazine " + id, "magazine " + id + " of " + engine::quoted(gun_id) +
                                            " holds " + engine::echo(rows.text(1).value_or("?")) +
                                            " rounds (expected a whole number from 0 to " +
                                            std::to_string(kMaxCount) + ")");
    }
}

std::optional<MagazineRecord> Store::getMagNext(const std::string& gun_id, double addmag) {
    const auto order = loadOrder(gun_id);
    const auto skip = uint64_t(skipCount(addmag));
    if (skip >= order.size()) return std::nullopt;
    return order[skip];
}

std::vector<MagazineRecord> Store::magazines(const std::string& gun_id) {
    HeldChoices* held = heldReadsOf(gun_id);
    std::vector<MagazineRecord> result;
    if (held && held->magazines) {
        result = *held->magazines;
    } else {
        reportDamagedMagazines(gun_id);
        auto rows = sql_->magList.query(gun_id);
        while (rows.next()) result.push_back(magazineFrom(rows));
        if (held) held->magazines = result;
    }
    if (pending_.rounds.empty()) return result;
    for (auto& m : result)
        if (auto kept = pending_.rounds.find(m.mag_id); kept != pending_.rounds.end())
            m.num = kept->second;
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
        return a.num != b.num ? a.num > b.num : a.mag_id < b.mag_id;
    });
    return result;
}

int64_t Store::addMagazine(const std::string& gun_id, const std::optional<std::string>& parts_id,
                           int num) {
    forgetHeldReads();
    int64_t mag_id = 0;
    write(
        [&] {
            addGun(gun_id);
            sql_->magAdd.run(gun_id, parts_id, storedRounds(num));
            mag_id = db_.lastInsertRowid();
        },
        nullptr);
    return mag_id;
}

void Store::setMagazineRounds(int64_t mag_id, int num) {
    forgetHeldReads();
    write([&] { sql_->magSetRounds.run(mag_id, storedRounds(num)); },
          [&] { pending_.rounds[mag_id] = storedRounds(num); });
}

void Store::removeMag(const std::string& gun_id, int64_t mag_id) {
    forgetHeldReads();
    write([&] { sql_->magRemove.run(gun_id, mag_id); }, nullptr);
}

bool Store::loadDefaultMag(const std::string& gun_id, const std::optional<std::string>& parts_id,
                           int count, int capacity) {
    forgetHeldReads();
    bool seeded = false;
    write(
        [&] {
            addGun(gun_id);
            {
                auto rows = sql_->defaultMagsLoaded.query(gun_id);
                if (rows.next() && rows.int64(0) != 0) return;
            }
            for (int i = 0; i < count; ++i)
                sql_->magAdd.run(gun_id, parts_id, storedRounds(capacity));
            sql_->markDefaultMagsLoaded.run(gun_id);
            seeded = true;
        },
        nullptr);
    return seeded;
}

namespace {

// The options that name a magazine of the gun (0: none).
constexpr const char* kInGunOption = "mag_in_gun";
constexpr const char* kNextOption = "mag_next";

bool holds(const std::vector<MagazineRecord>& list, int64_t mag_id) {
    return std::any_of(list.begin(), list.end(),
                       [&](const MagazineRecord& m) { return m.mag_id == mag_id; });
}

}  // namespace

std::optional<int64_t> Store::magazineOption(const std::string& gun_id, const char* name) {
    bool damaged = false;
    auto option = readOption(gun_id, name, damaged);
    // A mag_id as the gun status holds it: a whole number up to 2^53.
    if (!option || !(option->num >= 0) || option->num > double(int64_t(1) << 53) ||
        option->num != std::floor(option->num)) {
        if (option)
            reportDamaged(
                "option " + gun_id + "/" + name,
                engine::quoted(name) + " of " + engine::quoted(gun_id) + " is not a magazine id");
        return std::nullopt;
    }
    return int64_t(option->num);
}

Store::MagazineInGun Store::magazineInGun(const std::string& gun_id) {
    MagazineInGun result;
    auto id = magazineOption(gun_id, kInGunOption);
    // A magazine taken out of the store behind the app's back (the pouch never removes the one
    // in the gun) counts as not recorded: the gun takes the first one again.
    if (!id || (*id > 0 && !holds(magazines(gun_id), *id))) return result;
    result.known = true;
    if (*id > 0) result.mag_id = id;
    return result;
}

void Store::setMagazineInGun(const std::string& gun_id, std::optional<int64_t> mag_id) {
    // Two saves, each kept in memory when the store refuses it (a choice left naming the
    // magazine in the gun means nothing); the magazine's place first, so it is never lost.
    setMygunOption(gun_id, kInGunOption, double(mag_id.value_or(0)));
    if (mag_id && chosenNext(gun_id) == mag_id) setMygunOption(gun_id, kNextOption, 0);
}

std::optional<int64_t> Store::chosenNext(const std::string& gun_id) {
    auto id = magazineOption(gun_id, kNextOption);
    if (!id || *id <= 0 || !holds(magazines(gun_id), *id)) return std::nullopt;
    return id;
}

void Store::setChosenNext(const std::string& gun_id, std::optional<int64_t> mag_id) {
    setMygunOption(gun_id, kNextOption, double(mag_id.value_or(0)));
}

std::vector<MagazineRecord> Store::loadOrder(const std::string& gun_id) {
    std::vector<MagazineRecord> order = magazines(gun_id);
    auto moveToFront = [&](std::optional<int64_t> id, size_t at) {
        if (!id) return;
        auto it = std::find_if(order.begin() + long(at), order.end(),
                               [&](const MagazineRecord& m) { return m.mag_id == *id; });
        if (it != order.end()) std::rotate(order.begin() + long(at), it, it + 1);
    };
    const auto inGun = magazineInGun(gun_id).mag_id;
    moveToFront(inGun, 0);
    moveToFront(chosenNext(gun_id), inGun ? 1 : 0);
    return order;
}

std::optional<OptionRecord> Store::readOption(const std::string& gun_id, const std::string& name,
                                              bool& damaged) {
    damaged = false;
    if (auto kept = pending_.options.find({gun_id, name}); kept != pending_.options.end())
        return OptionRecord{.num = kept->second};
    HeldChoices* held = heldReadsOf(gun_id);
    if (held)
        if (auto it = held->options.find(name); it != held->options.end()) return it->second;
    auto rows = sql_->optionGet.query(gun_id, name);
    if (!rows.next()) {
        if (held) held->options.emplace(name, std::nullopt);
        return std::nullopt;
    }
    const double num = rows.real(0);
    if (rows.int64(1) != 0 && std::isfinite(num)) {
        if (held) held->options.emplace(name, OptionRecord{.num = num});
        return OptionRecord{.num = num};
    }
    damaged = true;
    reportDamaged("option " + gun_id + "/" + name,
                  engine::quoted(name) + " of " + engine::quoted(gun_id) + " is " +
                      engine::echo(rows.text(2).value_or("?")) + " (expected a number)");
    return std::nullopt;
}

std::optional<OptionRecord> Store::getMygunOption(const std::string& gun_id,
                                                  const std::string& name) {
    bool damaged = false;
    return readOption(gun_id, name, damaged);
}

std::optional<int64_t> Store::wholeOption(const std::string& gun_id, const std::string& name,
                                          int64_t most, bool& damaged) {
    auto option = readOption(gun_id, name, damaged);
    if (!option) return std::nullopt;
    if (option->num >= 0 && option->num <= double(most) && option->num == std::floor(option->num))
        return int64_t(option->num);
    damaged = true;
    std::ostringstream shown;
    shown << option->num;
    reportDamaged("option " + gun_id + "/" + name,
                  engine::quoted(name) + " of " + engine::quoted(gun_id) + " is " + shown.str() +
                      " (expected a whole number from 0 to " + std::to_string(most) + ")");
    return std::nullopt;
}

StoredCount Store::getCountOption(const std::string& gun_id, const std::string& name) {
    StoredCount count;
    if (auto n = wholeOption(gun_id, name, kMaxCount, count.damaged)) count.value = int(*n);
    return count;
}

std::optional<int64_t> Store::getTallyOption(const std::string& gun_id, const std::string& name) {
    bool damaged = false;
    return wholeOption(gun_id, name, kMaxTally, damaged);
}

void Store::setMygunOption(const std::string& gun_id, const std::string& name, double num) {
    // SQLite would store NaN as NULL.
    if (!std::isfinite(num))
        throw std::invalid_argument("option " + name + " of gun " + gun_id +
                                    " must be a finite number");
    forgetHeldReads();
    write(
        [&] {
            addGun(gun_id);
            sql_->optionSet.run(gun_id, name, num);
        },
        [&] {
            pending_.options[{gun_id, name}] = num;
        });
}

Store::ChoicesHeld::ChoicesHeld(Store& store, const std::string& gun_id)
    : store_(store), holds_(!store.held_) {
    if (!holds_) return;
    store_.held_.emplace(HeldChoices{gun_id, false, {}, {}, std::nullopt, {}});
}

Store::ChoicesHeld::~ChoicesHeld() {
    if (holds_) store_.held_.reset();
}

Store::HeldChoices* Store::heldFor(const std::string& gun_id) {
    if (!held_ || held_->gun_id != gun_id) return nullptr;
    if (!held_->read) {
        held_->fitted.clear();
        held_->patterns.clear();
        auto rows = sql_->choices.query(gun_id);
        while (rows.next())
            (rows.int64(0) == 0 ? held_->fitted : held_->patterns)
                .emplace(rows.text(1).value_or(""), rows.text(2));
        held_->read = true;
    }
    return &*held_;
}

namespace {

std::optional<std::string> heldChoice(
    const std::map<std::string, std::optional<std::string>>& choices, const std::string& category) {
    const auto it = choices.find(category);
    return it == choices.end() ? std::nullopt : it->second;
}

// A choice written while it is held: held as the file now holds it.
void holdChoice(std::map<std::string, std::optional<std::string>>& choices,
                const std::string& category, const std::optional<std::string>& value) {
    if (value)
        choices.insert_or_assign(category, value);
    else
        choices.erase(category);
}

}  // namespace

std::optional<std::string> Store::fittedPart(const std::string& gun_id,
                                             const std::string& category) {
    if (HeldChoices* held = heldFor(gun_id)) return heldChoice(held->fitted, category);
    return firstText(sql_->fitted.get, gun_id, category);
}

void Store::setFittedPart(const std::string& gun_id, const std::string& category,
                          const std::optional<std::string>& parts_id) {
    write(
        [&] {
            addGun(gun_id);
            setChoice(sql_->fitted, gun_id, category, parts_id);
            if (held_ && held_->gun_id == gun_id && held_->read)
                holdChoice(held_->fitted, category, parts_id);
        },
        nullptr);
}

std::map<std::string, std::string> Store::fittedParts(const std::string& gun_id) {
    return textMap(sql_->fitted.list, gun_id);
}

std::optional<std::string> Store::pattern(const std::string& gun_id, const std::string& category) {
    if (HeldChoices* held = heldFor(gun_id)) return heldChoice(held->patterns, category);
    return firstText(sql_->patterns.get, gun_id, category);
}

void Store::setPattern(const std::string& gun_id, const std::string& category,
                       const std::optional<std::string>& pattern_id) {
    write(
        [&] {
            addGun(gun_id);
            setChoice(sql_->patterns, gun_id, category, pattern_id);
            if (held_ && held_->gun_id == gun_id && held_->read)
                holdChoice(held_->patterns, category, pattern_id);
        },
        nullptr);
}

std::map<std::string, std::string> Store::patterns(const std::string& gun_id) {
    return textMap(sql_->patterns.list, gun_id);
}

std::optional<FittedSlot> Store::slot(const std::string& gun_id, int n) {
    // A slot numbered out of range is said with the first slot read, as the whole list says it.
    if (notices_) slots(gun_id);
    auto rows = sql_->slotGet.query(gun_id, n);
    if (!rows.next()) return std::nullopt;
    return slotFrom(rows, 0);
}

void Store::setSlot(const std::string& gun_id, int n, const std::optional<FittedSlot>& slot) {
    if (n < 1)
        throw std::out_of_range("accessory slots are numbered from 1, not " + std::to_string(n));
    write(
        [&] {
            addGun(gun_id);
            if (slot)
                sql_->slotSet.run(gun_id, n, slot->parts_id, slot->arrow, slot->color);
            else
                sql_->slotRemove.run(gun_id, n);
        },
        nullptr);
}

std::map<int, FittedSlot> Store::slots(const std::string& gun_id) {
    std::map<int, FittedSlot> result;
    auto rows = sql_->slotList.query(gun_id);
    while (rows.next()) {
        if (rows.int64(4) != 0) {
            result.emplace(static_cast<int>(rows.int64(0)), slotFrom(rows, 1));
            continue;
        }
        const std::string shown = engine::echo(rows.text(5).value_or("?"));
        reportDamaged("slot " + gun_id + "/" + shown,
                      "an accessory slot of " + engine::quoted(gun_id) + " is numbered " + shown +
                          " (expected a whole number from 1 to 2147483647)");
    }
    return result;
}

void Store::resetCustomisation(const std::string& gun_id) {
    write(
        [&] {
            sql_->fitted.reset.run(gun_id);
            sql_->patterns.reset.run(gun_id);
            sql_->slotReset.run(gun_id);
            if (held_ && held_->gun_id == gun_id && held_->read) {
                held_->fitted.clear();
                held_->patterns.clear();
            }
        },
        nullptr);
}

std::optional<std::string> Store::setting(const std::string& key) {
    if (auto kept = pending_.settings.find(key); kept != pending_.settings.end())
        return kept->second;
    return firstText(sql_->settingGet, key);
}

void Store::setSetting(const std::string& key, const std::string& value) {
    write([&] { sql_->settingSet.run(key, value); }, [&] { pending_.settings[key] = value; });
}

void Store::keepFailedWrites(std::function<void(const std::string&)> failed) {
    writeFailed_ = std::move(failed);
    said_.clear();
}

void Store::sayFailure(const StoreError& e) {
    const std::string cause = saveFailure(e);
    if (writeFailed_ && said_.insert(cause).second) writeFailed_(cause);
}

void Store::breakOff(const StoreError& e) {
    forgetHeld();
    if (began_) db_.execQuietly("ROLLBACK");
    began_ = false;
    broken_ = true;
    brokenBy_ = e.what();
    sayFailure(e);
}

void Store::begin(int waitMs) {
    db_.setBusyTimeout(waitMs);
    try {
        db_.exec("BEGIN IMMEDIATE");
        began_ = true;
        ++begun_;
        // What was kept waits no longer than the next write: it lands with it, or not at all.
        if (!pending_.empty()) forgetHeldReads();
        for (const auto& [mag_id, num] : pending_.rounds) sql_->magSetRounds.run(mag_id, num);
        for (const auto& [key, num] : pending_.options) {
            addGun(key.first);
            sql_->optionSet.run(key.first, key.second, num);
        }
        for (const auto& [key, value] : pending_.settings) sql_->settingSet.run(key, value);
    } catch (const StoreError& e) {
        db_.setBusyTimeout(kBusyTimeoutMs);
        if (!writeFailed_) {
            if (began_) db_.execQuietly("ROLLBACK");
            began_ = false;
            throw;
        }
        breakOff(e);
        return;
    }
    db_.setBusyTimeout(kBusyTimeoutMs);
}

void Store::beginIfNeeded() {
    // While kept values wait, a save tries briefly, so that working the gun never stalls.
    if (!began_ && !broken_)
        begin(pending_.empty() || !writeFailed_ ? kBusyTimeoutMs : kRetryWaitMs);
}

void Store::write(const std::function<void()>& sql, const std::function<void()>& keep) {
    if (depth_ == 0) return transaction([&] { write(sql, keep); });
    const bool keeping = bool(writeFailed_);
    if (keeping && keep) keep();  // the newest value, whatever becomes of the transaction
    // Refused part way, the transaction's values wait with the kept ones; a write that cannot
    // be kept tries the store once more, carrying them all (begin), so they still land together.
    if (broken_ && keep) return;
    broken_ = false;
    beginIfNeeded();
    if (broken_) {
        if (keep) return;
        throw StoreError(brokenBy_);
    }
    const int64_t changesBefore = db_.totalChanges();
    try {
        sql();
    } catch (const StoreError& e) {
        if (!keeping) throw;
        breakOff(e);
        // Rolled back with it: a change that cannot be kept is said, so it is not taken as made.
        if (keep && !unkept_) return;
        throw;
    }
    if (!keep && db_.totalChanges() != changesBefore) unkept_ = true;
}

void Store::commit() {
    if (!began_) return;  // nothing written, or refused and kept
    try {
        db_.exec("COMMIT");
        began_ = false;
        pending_.clear();
    } catch (const StoreError& e) {
        forgetHeld();
        db_.execQuietly("ROLLBACK");
        began_ = false;
        if (!writeFailed_) throw;
        sayFailure(e);
        if (unkept_) throw;
    }
}

bool Store::flush() {
    if (pending_.empty()) return true;
    transaction([&] {
        if (!began_ && !broken_) begin(kBusyTimeoutMs);
    });
    return pending_.empty();
}

void Store::transaction(const std::function<void()>& fn) {
    if (depth_ > 0) return savepoint(fn);
    depth_ = 1;
    began_ = broken_ = unkept_ = false;
    try {
        fn();
    } catch (...) {
        depth_ = 0;
        forgetHeld();
        if (writeFailed_) {
            // In the window what was written stands, as the app's memory holds it.
            try {
                commit();
            } catch (...) {
            }
        } else if (began_) {
            // SQLite may already have rolled back after a failure of its own; that is fine too.
            db_.execQuietly("ROLLBACK");
        }
        began_ = false;
        throw;
    }
    depth_ = 0;
    commit();
}

void Store::savepoint(const std::function<void()>& fn) {
    // Its writes must be undone alone: the transaction begins now, if it has not yet.
    beginIfNeeded();
    // The savepoint is gone with the transaction it was made in, if that is refused part way.
    const int64_t madeIn = began_ ? begun_ : -1;
    auto live = [&] { return began_ && begun_ == madeIn; };
    if (live()) db_.exec("SAVEPOINT nested");
    const PendingWrites kept = pending_;
    ++depth_;
    try {
        fn();
    } catch (...) {
        --depth_;
        forgetHeld();
        if (live()) db_.execQuietly("ROLLBACK TO nested; RELEASE nested");
        pending_ = kept;
        throw;
    }
    --depth_;
    if (live()) db_.exec("RELEASE nested");
}

int Store::schemaVersion() const {
    return store_schema::version(db_);
}

}  // namespace host
