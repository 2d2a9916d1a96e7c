#include "host/stand_ins/rail_hangs.hpp"

#include <algorithm>
#include <cmath>

#include "host/stand_ins/painted_at.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace rail_hangs {

// Less than this (content units) is no move at all.
constexpr double kStill = 1e-6;
// In content units. A line this near its carrier's drawing meets it already; one further below
// than the reach is not carried by it. What is moved onto the underside runs this far into it,
// so no seam shows. The underside is read in columns this far apart.
constexpr double kMeets = 2;
constexpr double kReach = 40;
constexpr double kOverlap = 1;
constexpr double kColumn = 2;

// The pose that draws `piece` `dy` lower on the content area than its pose `own` does, in
// shares of its box as a pose is given; none where its box is empty.
std::optional<engine::Transform> movedDown(const engine::Image& piece, double dy,
                                           const std::optional<engine::Transform>& own) {
    const engine::Bounds box = piece.localBounds();
    if (!(box.width() > 0 && box.height() > 0)) return std::nullopt;
    // The move in the piece's own coordinates: the same on the content area whatever its scale
    // or turn.
    const engine::Transform toLocal = piece.contentTransform().inverse();
    const engine::Point from = toLocal.apply(engine::Point{0, 0});
    const engine::Point to = toLocal.apply(engine::Point{0, dy});
    const engine::Transform by =
        engine::Transform::translate((to.x - from.x) / box.width(), (to.y - from.y) / box.height());
    return own ? by * *own : by;
}

}  // namespace rail_hangs

namespace rh = rail_hangs;

void StandInRailHangs::takeAway() {
    for (const Moved& m : moved_)
        if (auto piece = m.piece.lock()) piece->setPose(m.own);
    moved_.clear();
}

void StandInRailHangs::settle(const std::vector<Hung>& hung) {
    takeAway();
    for (const Hung& h : hung) {
        if (std::abs(h.dy) < rh::kStill) continue;
        for (const auto& piece : h.pieces) {
            if (!piece) continue;
            // A piece two slots name is moved once.
            if (std::any_of(moved_.begin(), moved_.end(),
                            [&](const Moved& m) { return m.piece.lock() == piece; }))
                continue;
            const std::optional<engine::Transform> own = piece->pose();
            const auto pose = rh::movedDown(*piece, h.dy, own);
            if (!pose) continue;
            piece->setPose(pose);
            moved_.push_back({piece, own, h.dy});
        }
    }
}

std::optional<double> StandInRailHangs::toUnderside(const engine::DisplayObject& carrier, double x0,
                                                    double x1, double lineY) {
    if (!(x1 > x0)) return std::nullopt;
    const PaintedPart drawn(carrier, false);
    std::vector<double> underside;
    int columns = 0;
    for (double x = x0 + rh::kColumn / 2; x <= x1; x += rh::kColumn, ++columns)
        for (double y = lineY + rh::kMeets; y >= lineY - rh::kReach; y -= 0.5)
            if (drawn.paints({x, y})) {
                underside.push_back(y);
                break;
            }
    // Along most of the stretch, not only where a corner reaches over it.
    if (underside.empty() || int(underside.size()) * 2 < columns) return std::nullopt;
    std::sort(underside.begin(), underside.end());
    const double y = underside[underside.size() / 2];
    if (lineY - y <= rh::kMeets) return std::nullopt;
    return y - rh::kOverlap - lineY;
}

engine::Bounds StandInRailHangs::railUnder(double x0, double x1, double lineY, double dy) {
    const double underside = lineY + dy + rh::kOverlap;
    return {x0, underside - 2 * rh::kOverlap, x1, underside + kRailUnderHeight};
}

bool StandInRailHangs::lays(const engine::DisplayObject& part) const {
    return std::any_of(moved_.begin(), moved_.end(),
                       [&](const Moved& m) { return m.piece.lock().get() == &part; });
}

std::optional<double> StandInRailHangs::movedBy(const engine::DisplayObject& part) const {
    for (const Moved& m : moved_)
        if (m.piece.lock().get() == &part) return m.dy;
    return std::nullopt;
}

}  // namespace host
