// The tables of the user's store and the steps that bring an older store up to date.
#pragma once

#include "host/sqlite_db.hpp"

namespace host::store_schema {

// The schema this build writes, kept in PRAGMA user_version.
inline constexpr int kVersion = 3;
// Marks a file as a store of ours (PRAGMA application_id): "guns" in ASCII.
inline constexpr int kApplicationId = 0x67756e73;

// The schema version recorded in the file; 0 for a file that has none.
int version(const sqlite::Connection& db);
int applicationId(const sqlite::Connection& db);

// Runs, each in its own transaction, every step from the file's version up to `upTo`, so a
// store killed between steps resumes from the last one that completed. A step failing means the
// file is not the store its version claims.
void migrate(sqlite::Connection& db, int upTo = kVersion);

// Whether the file holds the tables, indexes and triggers the steps up to `version` make, each
// as SQLite keeps its text, and nothing else that touches them: a file that says it is ours but
// whose tables were changed (another constraint, a trigger, a unique index, a column less) is not
// a store this build can write to. Tables a user added, with their own indexes and triggers, and
// plain indexes on our tables are let be.
bool matches(const sqlite::Connection& db, int version);

}  // namespace host::store_schema
