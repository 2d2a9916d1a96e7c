// The tables of the user's store and the steps that bring an older store up to date.
#pragma once

#include "host/sqlite_db.hpp"

namespace host::store_schema {

// The schema this build writes, kept in PRAGMA user_version.
inline constexpr int kVersion = 1;
// Marks a file as a store of ours (PRAGMA application_id): "guns" in ASCII.
inline constexpr int kApplicationId = 0x67756e73;

// The schema version recorded in the file; 0 for a file that has none.
int version(const sqlite::Connection& db);
int applicationId(const sqlite::Connection& db);

// Runs, each in its own transaction, every step from the file's version up to kVersion, so a
// store killed between steps resumes from the last one that completed. A step failing means the
// file is not the store its version claims.
void migrate(sqlite::Connection& db);

}  // namespace host::store_schema
