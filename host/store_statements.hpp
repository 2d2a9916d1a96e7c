// The statements the store runs, for the files that make up the store alone.
#pragma once

#include "host/sqlite_db.hpp"
#include "host/store.hpp"

namespace host {

// The statements of a per-category choice of a gun (fitted part, colour pattern).
struct CategoryStatements {
    sqlite::Statement get, set, remove, list, reset;
};

// Every statement the store runs, prepared once; preparing them also proves that the file has
// the tables and columns they name. A gun's build reads one pose and writes the last one, so
// preparing those each time would cost more than running them.
struct Store::Statements {
    explicit Statements(const sqlite::Connection& db);

    sqlite::Statement addGun, defaultMagsLoaded, markDefaultMagsLoaded;
    sqlite::Statement magList, magDamaged, magAdd, magSetRounds, magRemove;
    sqlite::Statement optionGet, optionSet;
    CategoryStatements fitted, patterns;
    sqlite::Statement slotGet, slotSet, slotRemove, slotList, slotReset;
    sqlite::Statement settingGet, settingSet;
    sqlite::Statement poseGet, poseSet;
    // Every fitted part (0) and pattern (1) of a gun: the choices a build holds.
    sqlite::Statement choices;
};

namespace store_pose {
// The SQL of `poseGet` and `poseSet`, beside the code that reads their rows.
extern const char* const kGetSql;
extern const char* const kSetSql;
}  // namespace store_pose

}  // namespace host
