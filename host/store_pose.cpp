// The pose each gun was left in (`gun_poses`), read and written apart from the rest of the
// store: a pose is saved as the user leaves a control, far less often than rounds change.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/echo.hpp"
#include "host/store.hpp"
#include "host/store_statements.hpp"

namespace host {

namespace {

using PoseStates = std::array<const char*, 3>;
// These words repeat the CHECK lists of `gun_poses`: a word added here alone would pass
// storedPoseFault and then be refused by the table.
constexpr PoseStates kPoseHammers = {"down", "half", "cocked"};
constexpr PoseStates kPoseChambers = {"empty", "round", "case"};

bool poseStateIn(const std::string& value, const PoseStates& allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// A bolt's state as the file keeps it: an open bolt and what holds it there where the hand
// does not (the handle in its notch, a jam), a column added after the states of the others.
struct StoredBolt {
    const char* bolt;
    const char* hold;  // nullptr: none
};
// The bolt column's CHECK admits only closed, open and held, so "locked" and "jammed" are stored
// as "open" plus a hold. Each bolt and hold pair must stay unique, or boltState would read a later
// state back as the first that matches.
constexpr std::array<std::pair<const char*, StoredBolt>, 5> kPoseBolts = {{
    {"closed", {"closed", nullptr}},
    {"open", {"open", nullptr}},
    {"held", {"held", nullptr}},
    {"locked", {"open", "handle"}},
    {"jammed", {"open", "jam"}},
}};

// The pointer leads into the static table, so it outlives the call. The loop must bind by
// reference, as the address of a copied entry would dangle.
const StoredBolt* storedBolt(const std::string& bolt) {
    for (const auto& [state, stored] : kPoseBolts)
        if (bolt == state) return &stored;
    return nullptr;
}

// The bolt state a stored bolt and hold stand for; "" for none.
std::string boltState(const std::string& bolt, const std::optional<std::string>& hold) {
    // Both halves must match: "open" with "jam" gives "jammed", "open" without a hold stays
    // "open", and "closed" with "jam" finds no entry, so storedPoseFault then rejects the empty
    // state.
    for (const auto& [state, stored] : kPoseBolts)
        if (bolt == stored.bolt &&
            hold == (stored.hold ? std::optional<std::string>(stored.hold) : std::nullopt))
            return state;
    return "";
}

// One letter stands for one chamber, so "RR-C" is a cylinder of four. An empty string is refused
// because kSetSql turns it into NULL, which means no cylinder.
bool cylinderLetters(const std::string& cylinder) {
    return !cylinder.empty() && cylinder.find_first_not_of("RC-") == std::string::npos;
}

// What is wrong with a pose, "" for none.
std::string storedPoseFault(const GunPose& p) {
    if (!storedBolt(p.bolt)) return "bolt " + engine::quoted(p.bolt);
    // The finite test is needed beside the sign test: NaN compares false with 0 and would
    // otherwise pass.
    if (!std::isfinite(p.bolt_x) || p.bolt_x < 0) return "bolt_x " + std::to_string(p.bolt_x);
    if (!poseStateIn(p.hammer, kPoseHammers)) return "hammer " + engine::quoted(p.hammer);
    if (!poseStateIn(p.chamber, kPoseChambers)) return "chamber " + engine::quoted(p.chamber);
    // These numbers count from 1, which leaves 0 free to mean "absent" when setPose binds them.
    if (p.selected_no && *p.selected_no < 1) return "selected_no " + std::to_string(*p.selected_no);
    if (p.safety_no && *p.safety_no < 1) return "safety_no " + std::to_string(*p.safety_no);
    if (p.handle_frame && *p.handle_frame < 1)
        return "handle_frame " + std::to_string(*p.handle_frame);
    if (p.cylinder && !cylinderLetters(*p.cylinder))
        return "cylinder " + engine::quoted(*p.cylinder);
    // The chamber under the hammer is one of the cylinder's.
    if (p.chamber_no &&
        (!p.cylinder || *p.chamber_no < 1 || size_t(*p.chamber_no) > p.cylinder->size()))
        return "chamber_no " + std::to_string(*p.chamber_no);
    return "";
}

}  // namespace

namespace store_pose {

// SQLite may hold a value of another type than its column declares, so column 10 tells whether
// every type and integer range is as expected; coalesce lets NULL pass the range tests. Column 11
// is the raw row as text for the damage report. pose() reads by position, so the order here must
// match its indexes.
const char* const kGetSql =
    "SELECT bolt, bolt_x, hammer, chamber, selected_no, safety_no, handle_frame, bolt_hold, "
    "cylinder, chamber_no, "
    "typeof(bolt) = 'text' AND typeof(hammer) = 'text' AND typeof(chamber) = 'text' AND "
    "typeof(bolt_x) IN ('integer', 'real') AND "
    "typeof(selected_no) IN ('integer', 'null') AND typeof(safety_no) IN ('integer', 'null') "
    "AND typeof(handle_frame) IN ('integer', 'null') "
    "AND typeof(bolt_hold) IN ('text', 'null') AND typeof(cylinder) IN ('text', 'null') "
    "AND typeof(chamber_no) IN ('integer', 'null') "
    "AND coalesce(selected_no, 1) BETWEEN 1 AND 2147483647 "
    "AND coalesce(safety_no, 1) BETWEEN 1 AND 2147483647 "
    "AND coalesce(handle_frame, 1) BETWEEN 1 AND 2147483647 "
    "AND coalesce(chamber_no, 1) BETWEEN 1 AND 2147483647, "
    "quote(bolt) || ', ' || quote(bolt_x) || ', ' || quote(hammer) || ', ' || "
    "quote(chamber) || ', ' || quote(selected_no) || ', ' || quote(safety_no) || ', ' || "
    "quote(handle_frame) || ', ' || quote(bolt_hold) || ', ' || quote(cylinder) || ', ' || "
    "quote(chamber_no) "
    "FROM gun_poses WHERE gun_id = ?1";

// NULLIF turns the 0 and '' that stand for absent values into NULL. On conflict every pose column
// is overwritten, so a safety_no of 2 saved earlier is cleared by a pose without one.
const char* const kSetSql =
    "INSERT INTO gun_poses (gun_id, bolt, bolt_x, hammer, chamber, selected_no, safety_no, "
    "handle_frame, bolt_hold, cylinder, chamber_no) VALUES (?1, ?2, ?3, ?4, ?5, "
    "NULLIF(?6, 0), NULLIF(?7, 0), NULLIF(?8, 0), NULLIF(?9, ''), NULLIF(?10, ''), "
    "NULLIF(?11, 0)) "
    "ON CONFLICT (gun_id) DO "
    "UPDATE SET bolt = excluded.bolt, bolt_x = excluded.bolt_x, hammer = excluded.hammer, "
    "chamber = excluded.chamber, selected_no = excluded.selected_no, "
    "safety_no = excluded.safety_no, handle_frame = excluded.handle_frame, "
    "bolt_hold = excluded.bolt_hold, cylinder = excluded.cylinder, "
    "chamber_no = excluded.chamber_no";

}  // namespace store_pose

// A damaged row is reported and then treated like a missing one: both give nullopt.
std::optional<GunPose> Store::pose(const std::string& gun_id) {
    auto rows = sql_->poseGet.query(gun_id);
    if (!rows.next()) return std::nullopt;
    GunPose p;
    p.bolt = boltState(rows.text(0).value_or(""), rows.text(7));
    p.bolt_x = rows.real(1);
    p.hammer = rows.text(2).value_or("");
    p.chamber = rows.text(3).value_or("");
    if (rows.text(4)) p.selected_no = int(rows.int64(4));
    if (rows.text(5)) p.safety_no = int(rows.int64(5));
    if (rows.text(6)) p.handle_frame = int(rows.int64(6));
    p.cylinder = rows.text(8);
    if (rows.text(9)) p.chamber_no = int(rows.int64(9));
    // Column 10 has to be checked as well as the pose, because the casts above may already have
    // cut a number: 4294967297 would become 1 and look valid.
    if (rows.int64(10) != 0 && storedPoseFault(p).empty()) return p;
    reportDamaged("pose " + gun_id,
                  "the pose of " + engine::quoted(gun_id) + " is " +
                      engine::echo(rows.text(11).value_or("?")) +
                      " (expected a bolt, its travel, a hammer, a chamber, the positions of its "
                      "selector and safety, a handle's frame, what holds the bolt, a cylinder's "
                      "chambers and the one under the hammer)");
    return std::nullopt;
}

// The pose is checked before the transaction opens, so an invalid one throws with nothing written.
void Store::setPose(const std::string& gun_id, const GunPose& pose) {
    if (std::string fault = storedPoseFault(pose); !fault.empty())
        throw std::invalid_argument("the pose of gun " + gun_id + " has " + fault);
    // Not null here: storedPoseFault has already refused a bolt without an entry.
    const StoredBolt& bolt = *storedBolt(pose.bolt);
    transaction([&] {
        // The pose row references the gun's `guns` row, which must exist first; one transaction
        // covers both writes.
        addGun(gun_id);
        sql_->poseSet.run(gun_id, std::string(bolt.bolt), pose.bolt_x, pose.hammer, pose.chamber,
                          pose.selected_no.value_or(0), pose.safety_no.value_or(0),
                          pose.handle_frame.value_or(0), std::string(bolt.hold ? bolt.hold : ""),
                          pose.cylinder.value_or(""), pose.chamber_no.value_or(0));
    });
}

}  // namespace host
