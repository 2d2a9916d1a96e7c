#include "app/range_session.hpp"

#include <algorithm>
#include <limits>

#include "host/host.hpp"
#include "ranges/scoring.hpp"

namespace app {

namespace {

// The extent of a record's zones in its own frame, its offset applied.
engine::Bounds extent(const ranges::TargetRecord& record) {
    engine::Bounds b;
    for (const ranges::HitShape& shape : record.shape) {
        if (const auto* c = shape.circle()) {
            b.add(engine::Point{c->x - c->r, c->y - c->r});
            b.add(engine::Point{c->x + c->r, c->y + c->r});
        } else if (const auto* t = shape.triangle()) {
            for (size_t i = 0; i < 6; i += 2) b.add(engine::Point{t->val[i], t->val[i + 1]});
        }
    }
    return {b.xMin + record.offsetX, b.yMin + record.offsetY, b.xMax + record.offsetX,
            b.yMax + record.offsetY};
}

// One row of targets standing on a common line: the room it has on the content area.
struct Row {
    double left, right, top, baseline;
    std::vector<ranges::TargetRecord> records;
};

// The targets of a row side by side, each in a cell of its own width, as large as the row's room
// allows but never larger than their zones' own size; every target of the row shares one
// reference line, so the set's offsets lift a target above its neighbours as authored.
void layRow(const Row& row, std::vector<RangeTarget>& out) {
    if (row.records.empty()) return;
    double widths = 0, lowest = -std::numeric_limits<double>::infinity(),
           highest = std::numeric_limits<double>::infinity();
    for (const auto& r : row.records) {
        engine::Bounds b = extent(r);
        widths += b.xMax - b.xMin;
        lowest = std::max(lowest, b.yMax);
        highest = std::min(highest, b.yMin);
    }
    constexpr double kMinGap = 16;
    const double room = row.right - row.left;
    const double n = double(row.records.size());
    double scale = std::min(
        {1.0, (room - kMinGap * n) / widths, (row.baseline - row.top) / (lowest - highest)});
    const double gap = (room - widths * scale) / n;
    double x = row.left;
    for (const auto& r : row.records) {
        engine::Bounds b = extent(r);
        RangeTarget t;
        t.record = r;
        t.scale = scale;
        t.place.x = x + gap / 2 - b.xMin * scale;
        t.place.y = row.baseline - lowest * scale;
        out.push_back(std::move(t));
        x += (b.xMax - b.xMin) * scale + gap;
    }
}

}  // namespace

void playRangeSound(host::Host& host, const std::string& name) {
    if (!host.sound.has(name)) host.sound.loadGunSoundFile(host.activeGunID, name);
    host.sound.play(name);
}

void addRangeFigures(const RangeSession& range, nlohmann::json& status) {
    status["range"] = range.range();
    status["rangeScore"] = range.score();
    status["rangeShots"] = range.shotCount();
    status["rangeHits"] = range.hits();
    status["rangeNonTargetHits"] = range.nonTargetHits();
}

std::vector<std::string> rangeCycle(const std::filesystem::path& dir) {
    return ranges::rangeNames(dir);
}

engine::Point RangeTarget::toFrame(engine::Point content) const {
    return {(content.x - place.x) / scale - record.offsetX,
            (content.y - place.y) / scale - record.offsetY};
}

engine::Point RangeTarget::toContent(engine::Point frame) const {
    return {place.x + (frame.x + record.offsetX) * scale,
            place.y + (frame.y + record.offsetY) * scale};
}

RangeSession::RangeSession(ranges::RangeTargetTable table, double contentW, double contentH)
    : table_(std::move(table)), aim_{contentW / 2, contentH / 2} {
    layOut(contentW, contentH);
}

RangeSession RangeSession::load(const std::filesystem::path& dir, const std::string& range,
                                double contentW, double contentH) {
    return RangeSession(ranges::loadRangeTable(dir, range), contentW, contentH);
}

void RangeSession::layOut(double W, double H) {
    // Every target the table has is spawned.
    auto all = [&](std::string_view category) {
        std::vector<std::string> names;
        for (const auto& r : table_.allTargets())
            if (r.category == category) names.push_back(r.name);
        return table_.getTargetData(category, names);
    };
    const auto standing = all("target"), people = all("nontarget"), reborn = all("target_reborn");
    // The back row, on the horizon above the gun: the standing targets and the people between
    // them, in turn; the front row, left of the gun, the targets that come back. The top keeps
    // clear of the figures shown, the bottom of the buttons.
    Row back{30, W - 30, 110, H * 0.61, {}};
    for (size_t i = 0; i < std::max(standing.size(), people.size()); ++i) {
        if (i < standing.size()) back.records.push_back(standing[i]);
        if (i < people.size()) back.records.push_back(people[i]);
    }
    Row ahead{30, W * 0.62, H * 0.53, H * 0.875, reborn};
    layRow(back, targets_);
    layRow(ahead, targets_);
}

std::optional<size_t> RangeSession::targetAt(engine::Point point) const {
    for (size_t i = targets_.size(); i-- > 0;) {
        const RangeTarget& t = targets_[i];
        if (!t.down && ranges::hitPlace(t.record, t.toFrame(point))) return i;
    }
    return std::nullopt;
}

const RangeShot& RangeSession::fireAt(engine::Point point) {
    RangeShot shot;
    shot.point = point;
    shot.target = targetAt(point);
    if (shot.target) {
        RangeTarget& t = targets_[*shot.target];
        shot.zoneScore = ranges::score(t.record, t.toFrame(point));
        if (t.nonTarget()) {
            shot.points = -kNonTargetPenalty;
            ++nonTargetHits_;
        } else {
            shot.points = shot.zoneScore;
            ++hits_;
            t.down = true;
            t.downMs = 0;
        }
        score_ += shot.points;
    }
    shots_.push_back(shot);
    return shots_.back();
}

void RangeSession::advance(double ms) {
    for (RangeTarget& t : targets_) {
        if (!t.down || !t.reborn()) continue;
        t.downMs += ms;
        if (t.downMs >= kRebornMs) t.down = false;
    }
}

void RangeSession::reset() {
    for (RangeTarget& t : targets_) t.down = false;
    shots_.clear();
    score_ = hits_ = nonTargetHits_ = 0;
}

}  // namespace app
