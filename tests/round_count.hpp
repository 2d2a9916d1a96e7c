// The box of rounds as the store file holds it, read as any other program would: the rounds
// taken from the box against those the gun holds, fired and dropped.
#pragma once

#include <cstdint>
#include <string>

#include "host/sqlite_db.hpp"

namespace gun_test {

struct RoundCount {
    bool counted = false;  // false: nothing taken from the box yet
    int64_t taken = 0;     // box_taken
    // In the magazines, chamber, cylinder and on hand, fired and on the floor.
    int64_t accounted = 0;
};

inline RoundCount countRounds(const host::sqlite::Connection& db, const std::string& gun) {
    RoundCount c;
    {
        // A store killed while it was first made holds no tables yet.
        auto tables = db.prepare("SELECT count(*) FROM sqlite_schema WHERE name = 'gun_options'");
        auto rows = tables.query();
        if (!rows.next() || rows.int64(0) == 0) return c;
    }
    auto statement = db.prepare(
        "SELECT (SELECT num FROM gun_options WHERE gun_id = ?1 AND name = 'box_taken'), "
        "(SELECT coalesce(sum(num), 0) FROM magazines WHERE gun_id = ?1) + "
        "(SELECT coalesce(sum(CASE WHEN name = 'chambered_round' THEN num >= 1 ELSE num END), 0) "
        "FROM gun_options WHERE gun_id = ?1 AND name IN ('chambered_round', "
        "'inserted_ammo_num', 'loose_rounds', 'fired_rounds', 'floor_rounds'))");
    auto rows = statement.query(gun);
    if (!rows.next()) return c;
    c.counted = rows.text(0).has_value();
    c.taken = rows.int64(0);
    c.accounted = rows.int64(1);
    return c;
}

}  // namespace gun_test
