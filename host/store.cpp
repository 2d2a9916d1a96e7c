#include "host/store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "host/store_file.hpp"
#include "host/store_schema.hpp"

namespace host {

namespace fs = std::filesystem;
using sqlite::Statement;

namespace {

// Long enough to outlast another instance's write, short enough not to look hung.
constexpr int kBusyTimeoutMs = 5000;

// The statements of a per-category choice of a gun (fitted part, colour pattern).
struct CategoryStatements {
    Statement get, set, remove, list, reset;
};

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

bool passesIntegrityCheck(const sqlite::Connection& db) {
    Statement check = db.prepare("PRAGMA integrity_check");
    auto rows = check.query();
    return rows.next() && rows.text(0) == "ok";
}

// A sound store of ours that this build can read, or a sound database with nothing in it yet (an
// empty file is one). Looks before writing anything, so a file that is not ours is kept unchanged.
bool readable(const sqlite::Connection& db) {
    const int application = store_schema::applicationId(db);
    const int version = store_schema::version(db);
    // Even an empty database must be sound: tables made on top of a broken page count or
    // free list would be taken for damage at the next open, and the user's writes with them.
    if (application == 0 && version == 0 && isEmptyDatabase(db)) return passesIntegrityCheck(db);
    return application == store_schema::kApplicationId && version <= store_schema::kVersion &&
           store_schema::matches(db, version) && passesIntegrityCheck(db);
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

int toRounds(int64_t stored) {
    return static_cast<int>(std::clamp<int64_t>(stored, 0, INT_MAX));
}

// How many magazines to pass over in pick order.
int64_t skipCount(double addmag) {
    if (!(addmag > 0)) return 0;  // negative and NaN alike
    if (addmag >= 9.0e18) return INT64_MAX;
    return static_cast<int64_t>(std::floor(addmag));
}

MagazineRecord magazineFrom(const Statement::Rows& rows) {
    return {.num = toRounds(rows.int64(0)), .parts_id = rows.text(1), .mag_id = rows.int64(2)};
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

// Every statement the store runs, prepared once; preparing them also proves that the file has
// the tables and columns they name.
struct Store::Statements {
    explicit Statements(const sqlite::Connection& db)
        : addGun(
              db.prepare("INSERT INTO guns (gun_id) VALUES (?1) ON CONFLICT (gun_id) DO NOTHING")),
          defaultMagsLoaded(db.prepare("SELECT default_mags_loaded FROM guns WHERE gun_id = ?1")),
          markDefaultMagsLoaded(
              db.prepare("UPDATE guns SET default_mags_loaded = 1 WHERE gun_id = ?1")),
          magNext(db.prepare("SELECT num, parts_id, mag_id FROM magazines WHERE gun_id = ?1 "
                             "ORDER BY num DESC, mag_id ASC LIMIT 1 OFFSET ?2")),
          magList(db.prepare("SELECT num, parts_id, mag_id FROM magazines WHERE gun_id = ?1 "
                             "ORDER BY num DESC, mag_id ASC")),
          magAdd(db.prepare("INSERT INTO magazines (gun_id, parts_id, num) VALUES (?1, ?2, ?3)")),
          magSetRounds(db.prepare("UPDATE magazines SET num = ?2 WHERE mag_id = ?1")),
          magRemove(db.prepare("DELETE FROM magazines WHERE gun_id = ?1 AND mag_id = ?2")),
          optionGet(db.prepare("SELECT num FROM gun_options WHERE gun_id = ?1 AND name = ?2")),
          optionSet(db.prepare("INSERT INTO gun_options (gun_id, name, num) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT (gun_id, name) DO UPDATE SET num = excluded.num")),
          fitted{
              db.prepare("SELECT parts_id FROM fitted_parts WHERE gun_id = ?1 AND category = ?2"),
              db.prepare(
                  "INSERT INTO fitted_parts (gun_id, category, parts_id) VALUES (?1, ?2, ?3) "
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
              "SELECT slot_no, parts_id, arrow, color FROM accessory_slots WHERE gun_id = ?1 "
              "ORDER BY slot_no")),
          slotReset(db.prepare("DELETE FROM accessory_slots WHERE gun_id = ?1")),
          settingGet(db.prepare("SELECT value FROM settings WHERE key = ?1")),
          settingSet(db.prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value")) {}

    Statement addGun, defaultMagsLoaded, markDefaultMagsLoaded;
    Statement magNext, magList, magAdd, magSetRounds, magRemove;
    Statement optionGet, optionSet;
    CategoryStatements fitted, patterns;
    Statement slotGet, slotSet, slotRemove, slotList, slotReset;
    Statement settingGet, settingSet;
};

Store::Store(sqlite::Connection db) : db_(std::move(db)), sql_(std::make_unique<Statements>(db_)) {}

Store::~Store() = default;

std::unique_ptr<Store> Store::openFile(const fs::path& path, sqlite::Connection::Mode mode) {
    try {
        sqlite::Connection db = sqlite::Connection::open(path, mode);
        if (db.readOnly())
            throw StoreError("cannot write the store at " + path.string() + ": it is read-only");
        db.setBusyTimeout(kBusyTimeoutMs);
        // Until the file is accepted, closing must not fold its log into it: a file turned
        // down is kept aside as it was found.
        db.setCheckpointOnClose(false);
        try {
            if (!readable(db)) return nullptr;
            configure(db);
            store_schema::migrate(db);
            checkWritable(db);
            auto store = std::unique_ptr<Store>(new Store(std::move(db)));
            store->db_.setCheckpointOnClose(true);
            return store;
        } catch (const sqlite::Error& e) {
            if (isDamage(e)) return nullptr;
            throw;
        }
    } catch (const sqlite::Error& e) {
        throw StoreError("cannot open the store at " + path.string() + ": " + e.reason());
    }
}

std::unique_ptr<Store> Store::open(const fs::path& path, std::ostream& notice) {
    store_file::makeFolderFor(path);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) {
        if (auto store = openFile(path, sqlite::Connection::Mode::existing)) return store;
        const fs::path kept = store_file::keepAside(path);
        notice << "gunsim: the store at " << path.string() << " was damaged; kept it as "
               << kept.string() << " and started a fresh one\n";
    }
    if (auto store = openFile(path, sqlite::Connection::Mode::create)) return store;
    throw StoreError("cannot open the store at " + path.string() +
                     ": another program wrote something else there");
}

std::unique_ptr<Store> Store::openInMemory() {
    sqlite::Connection db = sqlite::Connection::openInMemory();
    configure(db);
    store_schema::migrate(db);
    return std::unique_ptr<Store>(new Store(std::move(db)));
}

fs::path Store::defaultPath(const config::Environment& env) {
    return store_file::defaultPath(env);
}

void Store::addGun(const std::string& gun_id) {
    sql_->addGun.run(gun_id);
}

std::optional<MagazineRecord> Store::getMagNext(const std::string& gun_id, double addmag) {
    auto rows = sql_->magNext.query(gun_id, skipCount(addmag));
    if (!rows.next()) return std::nullopt;
    return magazineFrom(rows);
}

std::vector<MagazineRecord> Store::magazines(const std::string& gun_id) {
    std::vector<MagazineRecord> result;
    auto rows = sql_->magList.query(gun_id);
    while (rows.next()) result.push_back(magazineFrom(rows));
    return result;
}

int64_t Store::addMagazine(const std::string& gun_id, const std::optional<std::string>& parts_id,
                           int num) {
    int64_t mag_id = 0;
    transaction([&] {
        addGun(gun_id);
        sql_->magAdd.run(gun_id, parts_id, std::max(num, 0));
        mag_id = db_.lastInsertRowid();
    });
    return mag_id;
}

void Store::setMagazineRounds(int64_t mag_id, int num) {
    transaction([&] { sql_->magSetRounds.run(mag_id, std::max(num, 0)); });
}

void Store::removeMag(const std::string& gun_id, int64_t mag_id) {
    transaction([&] { sql_->magRemove.run(gun_id, mag_id); });
}

bool Store::loadDefaultMag(const std::string& gun_id, const std::optional<std::string>& parts_id,
                           int count, int capacity) {
    bool seeded = false;
    transaction([&] {
        addGun(gun_id);
        {
            auto rows = sql_->defaultMagsLoaded.query(gun_id);
            if (rows.next() && rows.int64(0) != 0) return;
        }
        for (int i = 0; i < count; ++i) sql_->magAdd.run(gun_id, parts_id, std::max(capacity, 0));
        sql_->markDefaultMagsLoaded.run(gun_id);
        seeded = true;
    });
    return seeded;
}

std::optional<OptionRecord> Store::getMygunOption(const std::string& gun_id,
                                                  const std::string& name) {
    auto rows = sql_->optionGet.query(gun_id, name);
    if (!rows.next()) return std::nullopt;
    return OptionRecord{.num = rows.real(0)};
}

void Store::setMygunOption(const std::string& gun_id, const std::string& name, double num) {
    // SQLite would store NaN as NULL.
    if (!std::isfinite(num))
        throw std::invalid_argument("option " + name + " of gun " + gun_id +
                                    " must be a finite number");
    transaction([&] {
        addGun(gun_id);
        sql_->optionSet.run(gun_id, name, num);
    });
}

std::optional<std::string> Store::fittedPart(const std::string& gun_id,
                                             const std::string& category) {
    return firstText(sql_->fitted.get, gun_id, category);
}

void Store::setFittedPart(const std::string& gun_id, const std::string& category,
                          const std::optional<std::string>& parts_id) {
    transaction([&] {
        addGun(gun_id);
        setChoice(sql_->fitted, gun_id, category, parts_id);
    });
}

std::map<std::string, std::string> Store::fittedParts(const std::string& gun_id) {
    return textMap(sql_->fitted.list, gun_id);
}

std::optional<std::string> Store::pattern(const std::string& gun_id, const std::string& category) {
    return firstText(sql_->patterns.get, gun_id, category);
}

void Store::setPattern(const std::string& gun_id, const std::string& category,
                       const std::optional<std::string>& pattern_id) {
    transaction([&] {
        addGun(gun_id);
        setChoice(sql_->patterns, gun_id, category, pattern_id);
    });
}

std::map<std::string, std::string> Store::patterns(const std::string& gun_id) {
    return textMap(sql_->patterns.list, gun_id);
}

std::optional<FittedSlot> Store::slot(const std::string& gun_id, int n) {
    auto rows = sql_->slotGet.query(gun_id, n);
    if (!rows.next()) return std::nullopt;
    return slotFrom(rows, 0);
}

void Store::setSlot(const std::string& gun_id, int n, const std::optional<FittedSlot>& slot) {
    if (n < 1)
        throw std::out_of_range("accessory slots are numbered from 1, not " + std::to_string(n));
    transaction([&] {
        addGun(gun_id);
        if (slot)
            sql_->slotSet.run(gun_id, n, slot->parts_id, slot->arrow, slot->color);
        else
            sql_->slotRemove.run(gun_id, n);
    });
}

std::map<int, FittedSlot> Store::slots(const std::string& gun_id) {
    std::map<int, FittedSlot> result;
    auto rows = sql_->slotList.query(gun_id);
    while (rows.next()) result.emplace(static_cast<int>(rows.int64(0)), slotFrom(rows, 1));
    return result;
}

void Store::resetCustomisation(const std::string& gun_id) {
    transaction([&] {
        sql_->fitted.reset.run(gun_id);
        sql_->patterns.reset.run(gun_id);
        sql_->slotReset.run(gun_id);
    });
}

std::optional<std::string> Store::setting(const std::string& key) {
    return firstText(sql_->settingGet, key);
}

void Store::setSetting(const std::string& key, const std::string& value) {
    transaction([&] { sql_->settingSet.run(key, value); });
}

void Store::transaction(const std::function<void()>& fn) {
    const bool outermost = depth_ == 0;
    // IMMEDIATE takes the write lock up front, so two instances never deadlock upgrading a read.
    db_.exec(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
    ++depth_;
    try {
        fn();
    } catch (...) {
        --depth_;
        // SQLite may already have rolled back after a failure of its own; that is fine too.
        db_.execQuietly(outermost ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested");
        throw;
    }
    --depth_;
    if (!outermost) {
        db_.exec("RELEASE nested");
        return;
    }
    try {
        db_.exec("COMMIT");
    } catch (...) {
        db_.execQuietly("ROLLBACK");
        throw;
    }
}

int Store::schemaVersion() const {
    return store_schema::version(db_);
}

}  // namespace host
