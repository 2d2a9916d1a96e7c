#include "host/store_schema.hpp"

#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace host::store_schema {

namespace {

// Every row of a gun hangs off its `guns` row, so forgetting a gun is one delete.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE guns (
    gun_id TEXT PRIMARY KEY NOT NULL,
    -- set once the gun's default magazines have been handed out
    default_mags_loaded INTEGER NOT NULL DEFAULT 0 CHECK (default_mags_loaded IN (0, 1))
);
CREATE TABLE magazines (
    -- AUTOINCREMENT: a removed magazine's id is never handed out again
    mag_id INTEGER PRIMARY KEY AUTOINCREMENT,
    gun_id TEXT NOT NULL REFERENCES guns (gun_id) ON DELETE CASCADE,
    parts_id TEXT,
    num INTEGER NOT NULL CHECK (num >= 0)
);
CREATE INDEX magazines_pick_order ON magazines (gun_id, num DESC, mag_id);
CREATE TABLE gun_options (
    gun_id TEXT NOT NULL REFERENCES guns (gun_id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    num REAL NOT NULL,
    PRIMARY KEY (gun_id, name)
);
CREATE TABLE fitted_parts (
    gun_id TEXT NOT NULL REFERENCES guns (gun_id) ON DELETE CASCADE,
    category TEXT NOT NULL,
    parts_id TEXT NOT NULL,
    PRIMARY KEY (gun_id, category)
);
CREATE TABLE patterns (
    gun_id TEXT NOT NULL REFERENCES guns (gun_id) ON DELETE CASCADE,
    category TEXT NOT NULL,
    pattern_id TEXT NOT NULL,
    PRIMARY KEY (gun_id, category)
);
CREATE TABLE accessory_slots (
    gun_id TEXT NOT NULL REFERENCES guns (gun_id) ON DELETE CASCADE,
    slot_no INTEGER NOT NULL CHECK (slot_no >= 1),
    parts_id TEXT,
    arrow TEXT,
    color TEXT,
    PRIMARY KEY (gun_id, slot_no)
);
CREATE TABLE settings (
    key TEXT PRIMARY KEY NOT NULL,
    value TEXT NOT NULL
);
PRAGMA application_id = 1735749235;
PRAGMA user_version = 1;
)sql";

// The pose each gun was left in, so it comes back as the user left it; a gun without a row (a
// store from before poses were kept, a gun never worked) stands at rest.
constexpr const char* kVersion2 = R"sql(
CREATE TABLE gun_poses (
    gun_id TEXT PRIMARY KEY NOT NULL REFERENCES guns (gun_id) ON DELETE CASCADE,
    bolt TEXT NOT NULL CHECK (bolt IN ('closed', 'open', 'held')),
    -- how far behind its closed place the bolt stands
    bolt_x REAL NOT NULL CHECK (bolt_x >= 0),
    hammer TEXT NOT NULL CHECK (hammer IN ('down', 'half', 'cocked')),
    chamber TEXT NOT NULL CHECK (chamber IN ('empty', 'round', 'case')),
    -- NULL for a gun without a selector, or without a separate safety
    selected_no INTEGER CHECK (selected_no >= 1),
    safety_no INTEGER CHECK (safety_no >= 1),
    -- the frame a swinging charging handle shows; NULL for a gun without one
    handle_frame INTEGER CHECK (handle_frame >= 1)
);
PRAGMA user_version = 2;
)sql";

// What holds an open bolt where it stands, where the hand does not (a handle locked in its notch,
// a jam on the round it strips), and a revolver's chambers, so that those poses come back too.
// Columns added in place: the poses kept so far, and whatever a user hung on the table, stay.
constexpr const char* kVersion3 = R"sql(
-- NULL for a bolt left where the hand left it
ALTER TABLE gun_poses ADD COLUMN bolt_hold TEXT CHECK (bolt_hold IN ('handle', 'jam'));
-- each chamber in turn: R a round, C a fired case, - empty; NULL for a gun without a cylinder
ALTER TABLE gun_poses ADD COLUMN cylinder TEXT
    CHECK (length(cylinder) >= 1 AND NOT cylinder GLOB '*[^RC-]*');
-- the chamber under the hammer, 1 the first
ALTER TABLE gun_poses ADD COLUMN chamber_no INTEGER CHECK (chamber_no >= 1);
PRAGMA user_version = 3;
)sql";

// A step takes the store from the version before it to `to`; its SQL records `to` itself,
// since PRAGMA values cannot be bound.
struct Step {
    int to;
    const char* sql;
};

constexpr Step kSteps[] = {
    {1, kVersion1},
    {2, kVersion2},
    {3, kVersion3},
};
static_assert(kSteps[std::size(kSteps) - 1].to == kVersion);

int pragmaInt(const sqlite::Connection& db, const char* sql) {
    sqlite::Statement statement = db.prepare(sql);
    auto rows = statement.query();
    return rows.next() ? static_cast<int>(rows.int64(0)) : 0;
}

struct SchemaEntry {
    std::string type, name, table, line;  // `line`: every column, as SQLite keeps the entry
    bool plainIndex = false;              // made by CREATE INDEX, not unique
};

// Every schema entry in a fixed order; the pages they sit on do not count, nor the statistics
// ANALYZE keeps.
std::vector<SchemaEntry> schemaEntries(const sqlite::Connection& db) {
    sqlite::Statement statement = db.prepare(
        "SELECT s.type, s.name, s.tbl_name, s.sql, s.type = 'index' AND EXISTS (SELECT 1 FROM "
        "pragma_index_list(s.tbl_name) AS l WHERE l.name = s.name AND l.origin = 'c' AND "
        "NOT l.\"unique\") FROM sqlite_schema AS s WHERE s.name NOT LIKE 'sqlite_stat%' "
        "ORDER BY s.type, s.name");
    std::vector<SchemaEntry> entries;
    auto rows = statement.query();
    while (rows.next()) {
        SchemaEntry e{rows.text(0).value_or(""), rows.text(1).value_or(""),
                      rows.text(2).value_or(""), "", rows.int64(4) != 0};
        for (int column = 0; column < 4; ++column)
            e.line += rows.text(column).value_or("<null>") + (column < 3 ? '\t' : '\n');
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace

int version(const sqlite::Connection& db) {
    return pragmaInt(db, "PRAGMA user_version");
}

int applicationId(const sqlite::Connection& db) {
    return pragmaInt(db, "PRAGMA application_id");
}

void migrate(sqlite::Connection& db, int upTo) {
    for (const Step& step : kSteps) {
        if (step.to <= version(db) || step.to > upTo) continue;
        db.exec("BEGIN IMMEDIATE");
        try {
            db.exec(step.sql);
            db.exec("COMMIT");
        } catch (...) {
            db.execQuietly("ROLLBACK");
            throw;
        }
    }
}

bool matches(const sqlite::Connection& db, int version) {
    static std::mutex mutex;
    static std::map<int, std::vector<SchemaEntry>> made;  // the schema of each version, made once
    std::map<std::string, std::string> ours;              // entry name -> line
    std::set<std::string> ourTables;
    {
        std::lock_guard lock(mutex);
        auto it = made.find(version);
        if (it == made.end()) {
            sqlite::Connection reference = sqlite::Connection::openInMemory();
            migrate(reference, version);
            it = made.emplace(version, schemaEntries(reference)).first;
        }
        for (const SchemaEntry& e : it->second) {
            ours.emplace(e.name, e.line);
            ourTables.insert(e.table);
        }
    }
    for (const SchemaEntry& e : schemaEntries(db)) {
        if (auto it = ours.find(e.name); it != ours.end()) {
            if (it->second != e.line) return false;
            ours.erase(it);
            continue;
        }
        // What a user added beside our tables changes nothing we read or write: tables of their
        // own (with their indexes and triggers, and views), and plain indexes on ours. A unique
        // index or a trigger on our tables would refuse or change our writes.
        if (!ourTables.contains(e.table) || e.plainIndex) continue;
        return false;
    }
    return ours.empty();
}

}  // namespace host::store_schema
