#include "host/stand_ins/swept_grid.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace host {

namespace {

constexpr double kStep = 0.5;

// Where `outline` crosses the height `y`, left to right: an edge counts where one end stands
// below the height and the other at or above it.
void crossingsAt(const std::vector<engine::Point>& outline, double y, std::vector<double>& xs) {
    xs.clear();
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const engine::Point a = outline[i], b = outline[j];
        if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
}

}  // namespace

void SweptGrid::addPose(const engine::Bounds& box, Paints paints) {
    Pose pose;
    // Walked as a search over the box walks it, so that each sample stands where one would.
    for (double y = box.yMin; y <= box.yMax; y += kStep) pose.ys.push_back(y);
    for (double x = box.xMin; x <= box.xMax; x += kStep) pose.xs.push_back(x);
    pose.paints = std::move(paints);
    pose.read.assign(pose.xs.size() * pose.ys.size(), -1);
    poses_.push_back(std::move(pose));
}

bool SweptGrid::paintedAt(Pose& pose, size_t row, size_t column) {
    int8_t& read = pose.read[row * pose.xs.size() + column];
    if (read < 0) read = pose.paints({pose.xs[column], pose.ys[row]}) ? 1 : 0;
    return read == 1;
}

bool SweptGrid::meets(const std::vector<engine::Point>& outline, const engine::Bounds& among) {
    if (outline.empty()) return false;
    // Above its highest corner or at or below its lowest, no height crosses the outline.
    double top = outline.front().y, bottom = top;
    for (const engine::Point c : outline) {
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    // A sample is tried at its own place, a unit either side across, and a unit above and below:
    // the crossings of its own row and of the heights a unit either side of it, each moved by.
    struct Reach {
        double across, down;
    };
    constexpr Reach kReaches[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (Pose& pose : poses_) {
        rowCrossings_.resize(std::max(rowCrossings_.size(), pose.ys.size()));
        rowCrossed_.assign(pose.ys.size(), false);
        const std::vector<double>& xs = pose.xs;
        const auto from = std::lower_bound(xs.begin(), xs.end(), among.xMin);
        const auto to = std::upper_bound(from, xs.end(), among.xMax);
        if (from == to) continue;
        for (size_t row = 0; row < pose.ys.size(); ++row) {
            const double y = pose.ys[row];
            if (!(y >= among.yMin && y <= among.yMax) || y + 1 < top || y - 1 >= bottom) continue;
            // A unit either side is most often the row two samples off: its crossings are
            // worked out once, for both.
            const auto crossingsOf = [&](const Reach& r) -> const std::vector<double>& {
                const double height = y + r.down;
                const auto other = ptrdiff_t(row) + ptrdiff_t(2 * r.down);
                if (other < 0 || size_t(other) >= pose.ys.size() || pose.ys[other] != height) {
                    crossingsAt(outline, height, crossings_);
                    return crossings_;
                }
                if (!rowCrossed_[other]) {
                    crossingsAt(outline, height, rowCrossings_[other]);
                    rowCrossed_[other] = true;
                }
                return rowCrossings_[other];
            };
            for (const Reach r : kReaches) {
                const std::vector<double>& c = crossingsOf(r);
                const size_t n = c.size();
                // Inside between the crossings with an odd number to their right: from the
                // k-th's left (at it included) to the next's (short of it).
                for (size_t k = (n + 1) % 2; k <= n; k += 2) {
                    const double lo = k > 0 ? c[k - 1] : -kUnbounded;
                    const double hi = k < n ? c[k] : kUnbounded;
                    const auto first =
                        std::partition_point(from, to, [&](double x) { return x + r.across < lo; });
                    const auto last = std::partition_point(
                        first, to, [&](double x) { return x + r.across < hi; });
                    for (auto at = first; at != last; ++at)
                        if (paintedAt(pose, row, size_t(at - xs.begin()))) return true;
                }
            }
        }
    }
    return false;
}

}  // namespace host
