// The range as it is played: the targets of one range standing at their places, the aim point,
// the shots and the figures the user is shown. It holds no display objects, so the range scene
// and `gunsim play` work the same range.
#pragma once

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "ranges/target_table.hpp"

namespace host {
class Host;
}

namespace app {

// Plays one of the range's own sounds ("range_gunup", "range_gundown") on the gun in hand,
// loading it first: a gun's sound list need not name them, and a stand-in plays where the gun
// has no such file.
void playRangeSound(host::Host& host, const std::string& name);

// The figures of a range as extra keys of a gun status object: "range", "rangeScore",
// "rangeShots", "rangeHits", "rangeNonTargetHits".
class RangeSession;
void addRangeFigures(const RangeSession& range, nlohmann::json& status);

// The ranges in the order the scene's range button cycles them.
std::vector<std::string> rangeCycle(const std::filesystem::path& dir);

struct RangeTarget {
    ranges::TargetRecord record;
    // Where the target stands on the content area: the origin of its frame is drawn at
    // place + (offsetX, offsetY) * scale, `scale` content units to one unit of the frame.
    engine::Point place;
    double scale = 1;
    bool down = false;  // hit and fallen; reborn targets stand again after kRebornMs
    double downMs = 0;  // how long it has been down
    bool reborn() const { return record.is_reborn == 1; }
    bool nonTarget() const { return record.category == "nontarget"; }
    // The pixels to a unit of its frame its picture is drawn at: a little finer than the content
    // area, so that it stays sharp on a larger window.
    double pictureResolution() const { return std::max(0.25, scale * 2); }
    // A content point in the target's frame, and back.
    engine::Point toFrame(engine::Point content) const;
    engine::Point toContent(engine::Point frame) const;
};

// Where a shot landed.
struct RangeShot {
    engine::Point point;           // content coordinates
    std::optional<size_t> target;  // the index of the target hit, if any
    int zoneScore = 0;             // the score of the zone hit, 0 for a miss
    int points = 0;                // what it added to the total (negative on a non-target)
};

class RangeSession {
  public:
    // How long a reborn target stays down.
    static constexpr double kRebornMs = 2000;
    // What a hit on a non-target costs, whatever zone it lands in.
    static constexpr int kNonTargetPenalty = 5;

    // Every target of the table, laid out on a content area of this size.
    RangeSession(ranges::RangeTargetTable table, double contentW, double contentH);
    static RangeSession load(const std::filesystem::path& dir, const std::string& range,
                             double contentW, double contentH);

    const std::string& range() const { return table_.range(); }
    const std::vector<RangeTarget>& targets() const { return targets_; }
    const std::vector<RangeShot>& shots() const { return shots_; }

    engine::Point aim() const { return aim_; }
    void setAim(engine::Point point) { aim_ = point; }

    // A round fired at the aim point.
    const RangeShot& fire() { return fireAt(aim_); }
    // A round that lands at this content point: it hits the front-most standing target whose
    // zones hold the point, downs it and scores its zone (a non-target costs the penalty).
    const RangeShot& fireAt(engine::Point point);
    // The index of the front-most standing target whose zones hold the content point.
    std::optional<size_t> targetAt(engine::Point point) const;

    // Time passes: reborn targets that have been down long enough stand again.
    void advance(double ms);
    // Every target stands again and the figures start from nothing.
    void reset();

    int score() const { return score_; }
    int shotCount() const { return int(shots_.size()); }
    int hits() const { return hits_; }
    int nonTargetHits() const { return nonTargetHits_; }

  private:
    void layOut(double contentW, double contentH);

    ranges::RangeTargetTable table_;
    std::vector<RangeTarget> targets_;  // back to front: later ones are drawn over earlier ones
    std::vector<RangeShot> shots_;
    engine::Point aim_;
    int score_ = 0, hits_ = 0, nonTargetHits_ = 0;
};

}  // namespace app
