#include "app/loading_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "layouts/runtime/magazine_column.hpp"

namespace app {

namespace {

// How near one of the path's points a round must be let go to be on the lips.
constexpr double kLipsReach = 80;

engine::Point plus(engine::Point a, engine::Point b) {
    return {a.x + b.x, a.y + b.y};
}
engine::Point minus(engine::Point a, engine::Point b) {
    return {a.x - b.x, a.y - b.y};
}

// A tube with nothing to say which way it runs from its mouth runs up.
constexpr engine::Point kTubeRunsUp{0, -1};
// How far past the innermost shell a tube's follower lies.
constexpr double kTubeFollowerGap = 4;

}  // namespace

bool feedsATube(const host::LoadmagDetails& details) {
    return details.elevator_offset_y.has_value();
}

LoadingGeometry::LoadingGeometry(const host::LoadmagDetails& details, engine::Point centre,
                                 int capacity)
    : d_(details), centre_(centre), capacity_(std::max(0, capacity)) {
    if (isSpeedloader()) return;
    if (isTube()) {
        const engine::Point in = intoTube();
        for (int k = 1; k <= std::max(capacity_, 1) + 1; ++k) {
            const double along = d_.ammo_height * (k - 0.5);
            column_.push_back(plus(mouth(), {in.x * along, in.y * along}));
        }
        return;
    }
    host::MagazineColumn c;
    c.is_double_column = d_.is_double_column;
    c.ammo_start_x = d_.end_insert_x;
    c.ammo_start_y = d_.end_insert_y;
    c.step_x = d_.step_x;
    // The first step down from the lips is one round height: the top round rests on the one
    // under it. A double column then closes up to its base step, the round height over the
    // double-column factor, as its rounds lie staggered; a single column keeps whole steps.
    c.step_y = d_.step_double_per > 0 ? d_.ammo_height / d_.step_double_per : d_.ammo_height;
    c.step_double_per = d_.step_double_per;
    // One place past the last, so the follower of a full magazine and the step of the first
    // round are always known.
    for (const auto& p : layouts::columnPlaces(c, std::max(capacity_, 1) + 1))
        column_.push_back({p.x, p.y});
}

engine::Point LoadingGeometry::magazineCentre() const {
    return {centre_.x + d_.screen_offset_x, centre_.y + d_.screen_offset_y};
}

double LoadingGeometry::magazineScale() const {
    return d_.mag_scale.value_or(1);
}

engine::Point LoadingGeometry::intoTube() const {
    const engine::Point to = minus(magazineCentre(), mouth());
    const double length = std::hypot(to.x, to.y);
    return length > 0 ? engine::Point{to.x / length, to.y / length} : kTubeRunsUp;
}

double LoadingGeometry::roundTurn() const {
    if (isSpeedloader()) return -90;
    if (!isTube()) return 0;
    // A round is drawn nose to the left: turned so that its nose points into the tube.
    const engine::Point in = intoTube();
    return std::atan2(-in.y, -in.x) * 180 / std::numbers::pi;
}

engine::Point LoadingGeometry::place(int k) const {
    if (isSpeedloader()) {
        size_t i = size_t(std::clamp(k, 1, int(d_.ammo_places.size())) - 1);
        return {d_.ammo_places[i].x, d_.ammo_places[i].y};
    }
    return column_[size_t(std::clamp(k, 1, int(column_.size())) - 1)];
}

engine::Point LoadingGeometry::follower(int n) const {
    if (isSpeedloader()) return magazineCentre();
    if (isTube()) {
        const engine::Point in = intoTube();
        const double along = d_.ammo_height * std::max(n, 0) + kTubeFollowerGap;
        return plus(mouth(), {in.x * along, in.y * along});
    }
    const engine::Point first{d_.follower_offset_first_x, d_.follower_offset_first_y};
    if (n <= 0) return minus(plus(place(1), first), minus(place(2), place(1)));
    if (n == 1) return plus(place(1), first);
    return plus(place(n), {d_.follower_offset_x, d_.follower_offset_y});
}

std::vector<engine::Point> LoadingGeometry::path(int held) const {
    std::vector<engine::Point> points{{d_.start_insert_x, d_.start_insert_y},
                                      {d_.medium_insert_x, d_.medium_insert_y},
                                      {d_.slide_insert_x, d_.slide_insert_y},
                                      {d_.end_insert_x, d_.end_insert_y}};
    if (isSpeedloader()) {
        engine::Point shift = minus(place(held + 1), points.back());
        for (auto& p : points) p = plus(p, shift);
    }
    if (isTube()) points.push_back(place(1));
    return points;
}

std::vector<double> LoadingGeometry::pathTurns() const {
    std::vector<double> turns{d_.start_insert_degree.value_or(0),
                              d_.medium_insert_degree.value_or(0),
                              d_.slide_insert_degree.value_or(0), d_.end_insert_degree.value_or(0)};
    if (isTube()) turns.push_back(turns.back());
    return turns;
}

bool LoadingGeometry::hasElevator() const {
    return d_.elevator_anchor_x && d_.elevator_anchor_y && d_.elevator_offset_x &&
           d_.elevator_offset_y && d_.elevator_move_per && d_.elevator_start_degree &&
           d_.elevator_end_degree;
}

engine::Point LoadingGeometry::elevatorPivot() const {
    return plus(magazineCentre(),
                {d_.elevator_offset_x.value_or(0), d_.elevator_offset_y.value_or(0)});
}

engine::Point LoadingGeometry::elevatorAnchor() const {
    return {d_.elevator_anchor_x.value_or(0.5), d_.elevator_anchor_y.value_or(0.5)};
}

double LoadingGeometry::elevatorTurn(double along) const {
    const double from = d_.elevator_start_degree.value_or(0);
    const double to = d_.elevator_end_degree.value_or(from);
    if (along <= 0 || along >= 1) return from;
    const double share = d_.elevator_move_per.value_or(0);
    const double f = share > 0 ? std::min(1.0, along / share) : 1;
    return from + f * (to - from);
}

bool LoadingGeometry::onLips(engine::Point at, int held) const {
    // A speedloader takes a round let go over any of its places: it goes to the next empty one.
    const int first = isSpeedloader() ? 0 : held;
    const int last = isSpeedloader() ? int(d_.ammo_places.size()) - 1 : held;
    for (int h = first; h <= last; ++h)
        for (const auto& p : path(h))
            if (std::hypot(at.x - p.x, at.y - p.y) <= kLipsReach) return true;
    return false;
}

double pathLength(const std::vector<engine::Point>& points) {
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    return total;
}

namespace {

// Where the point `t` of the way along `points` lies: on the piece that ends at point `end`, the
// fraction `f` of it from its start; past every piece, `end` is the number of points. Pieces of
// no length are passed over.
struct PathSpot {
    size_t end = 0;
    double f = 1;
};

PathSpot spotAlong(const std::vector<engine::Point>& points, double t) {
    double want = std::clamp(t, 0.0, 1.0) * pathLength(points);
    for (size_t i = 1; i < points.size(); ++i) {
        double len = std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        if (want <= len && len > 0) return {i, want / len};
        want -= len;
    }
    return {points.size(), 1};
}

}  // namespace

engine::Point alongPath(const std::vector<engine::Point>& points, double t) {
    if (points.empty()) return {};
    const PathSpot at = spotAlong(points, t);
    if (at.end >= points.size()) return points.back();
    const engine::Point a = points[at.end - 1], b = points[at.end];
    return {a.x + at.f * (b.x - a.x), a.y + at.f * (b.y - a.y)};
}

double turnAlongPath(const std::vector<engine::Point>& points, const std::vector<double>& turns,
                     double t) {
    if (turns.empty()) return 0;
    const PathSpot at = spotAlong(points, t);
    if (at.end >= turns.size()) return turns.back();
    return turns[at.end - 1] + at.f * (turns[at.end] - turns[at.end - 1]);
}

}  // namespace app
