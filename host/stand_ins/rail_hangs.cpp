#include "host/stand_ins/rail_hangs.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/drawn_parts.hpp"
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
// A line no part stands over within the reach hangs from one drawn further above it, up to a
// join's longest reach.
constexpr double kFarReach = 60;
// The parts the user takes off the gun hold nothing to it.
constexpr std::string_view kLeavesTheGun = "magazine";

// The middle height of an underside read along a stretch.
double median(const std::vector<engine::Point>& underside) {
    std::vector<double> v;
    for (const engine::Point& p : underside) v.push_back(p.y);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Where `carrier`'s drawing paints lowest, read in columns from `x0` to `x1` from just below a
// line at `lineY` up to `reach` above it: its underside over that stretch, left to right, in the
// columns it paints in; none where it paints in fewer than half of them (only a corner reaching
// over it).
std::optional<std::vector<engine::Point>> undersideAlong(const engine::DisplayObject& carrier,
                                                         double x0, double x1, double lineY,
                                                         double reach) {
    if (!(x1 > x0)) return std::nullopt;
    const PaintedPart drawn(carrier, false);
    std::vector<engine::Point> underside;
    int columns = 0;
    for (double x = x0 + kColumn / 2; x <= x1; x += kColumn, ++columns)
        for (double y = lineY + kMeets; y >= lineY - reach; y -= 0.5)
            if (drawn.paints({x, y})) {
                underside.push_back({x, y});
                break;
            }
    if (underside.empty() || int(underside.size()) * 2 < columns) return std::nullopt;
    return underside;
}

// Whether `o` is drawn by a fitted slot: what is fitted holds nothing else up.
bool inSlot(const engine::DisplayObject& o) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (const PartRecord* rec = findRecord(g); rec && rec->as<SlotRecord>()) return true;
    return false;
}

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
    const auto underside = rh::undersideAlong(carrier, x0, x1, lineY, rh::kReach);
    if (!underside) return std::nullopt;
    const double y = rh::median(*underside);
    if (lineY - y <= rh::kMeets) return std::nullopt;
    return y - rh::kOverlap - lineY;
}

std::optional<StandInRailHangs::Holder> StandInRailHangs::heldFarther(
    const Parts& parts, const engine::Group& root, const engine::DisplayObject& carrier, double x0,
    double x1, double lineY) {
    // How far what hangs is drawn moved to meet `o`'s underside; none where `o` is not drawn
    // over most of the stretch within the reach, or meets the line already.
    const auto meeting = [&](const engine::DisplayObject& o) -> std::optional<double> {
        const engine::Bounds box = o.contentBounds();
        const double a = std::max(x0, box.xMin), b = std::min(x1, box.xMax);
        if (!(b - a >= (x1 - x0) / 2) || box.yMin >= lineY) return std::nullopt;
        const auto underside = rh::undersideAlong(o, a, b, lineY, rh::kFarReach);
        if (!underside) return std::nullopt;
        const double y = rh::median(*underside);
        if (lineY - y <= rh::kMeets) return std::nullopt;
        return y - rh::kOverlap - lineY;
    };
    // The part named stands over the line: it carries it, or nothing does.
    const engine::Bounds named = carrier.contentBounds();
    if (std::min(x1, named.xMax) - std::max(x0, named.xMin) > 0) {
        if (const auto dy = meeting(carrier)) return Holder{&carrier, *dy};
        return std::nullopt;
    }
    std::optional<Holder> nearest;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || drawn_parts::isPartItself(name) || name.starts_with(rh::kLeavesTheGun) ||
            !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) || rh::inSlot(*o))
            continue;
        if (const auto dy = meeting(*o); dy && (!nearest || *dy > nearest->dy))
            nearest = Holder{o, *dy};
    }
    return nearest;
}

std::optional<StandInRailHangs::RailAlong> StandInRailHangs::railAlong(
    const engine::DisplayObject& carrier, double x0, double x1, double lineY, double dy) {
    if (!(x1 > x0)) return std::nullopt;
    // The underside where what hangs meets it, as `toUnderside` reads it.
    const double held = lineY + dy + rh::kOverlap;
    RailAlong rail{{x0, held - 2 * rh::kOverlap, x1, held + kRailUnderHeight}, {}};
    // Where the carrier reaches on down to the line (a grip below the hand guard) it has no
    // underside over the rail: the rail runs on behind it.
    if (const auto read = rh::undersideAlong(carrier, x0, x1, lineY, rh::kReach))
        for (const engine::Point& p : *read)
            if (lineY - p.y > rh::kMeets) {
                rail.top.push_back({p.x, p.y - 2 * rh::kOverlap});
                rail.box.yMin = std::min(rail.box.yMin, rail.top.back().y);
            }
    return rail;
}

std::optional<engine::Bounds> StandInRailHangs::railOnTop(const engine::DisplayObject& carrier,
                                                          double x0, double x1, double lineY) {
    const engine::Bounds own = carrier.contentBounds();
    const double a = std::max(x0, own.xMin), b = std::min(x1, own.xMax);
    if (!(b - a >= (x1 - x0) / 2)) return std::nullopt;
    // The part's top, read down from just above the line: a clamp's reach below it at most.
    constexpr double kClampReach = 12;
    const PaintedPart drawn(carrier, false);
    std::vector<engine::Point> top;
    int columns = 0;
    for (double x = a + rh::kColumn / 2; x <= b; x += rh::kColumn, ++columns)
        for (double y = lineY - rh::kMeets; y <= lineY + kClampReach; y += 0.5)
            if (drawn.paints({x, y})) {
                top.push_back({x, y});
                break;
            }
    if (top.empty() || int(top.size()) * 2 < columns) return std::nullopt;
    return engine::Bounds{a, lineY - kRailUnderHeight, b,
                          std::max(lineY, rh::median(top)) + rh::kOverlap};
}

double StandInRailHangs::onRail(const engine::Bounds& rail, double lineY) {
    return rail.yMax - rh::kOverlap - lineY;
}

StandInRailHangs::RailAlong StandInRailHangs::within(RailAlong rail,
                                                     const engine::Transform& toPart,
                                                     const engine::Bounds& local) {
    const auto in = [&](engine::Point p) {
        p = toPart.apply(p);
        return engine::Point{p.x - local.xMin, p.y - local.yMin};
    };
    const engine::Point a = in({rail.box.xMin, rail.box.yMin});
    const engine::Point b = in({rail.box.xMax, rail.box.yMax});
    rail.box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    for (engine::Point& p : rail.top) p = in(p);
    std::sort(rail.top.begin(), rail.top.end(),
              [](const engine::Point& p, const engine::Point& q) { return p.x < q.x; });
    return rail;
}

void StandInRailHangs::clearAbove(SDL_Surface* surface, double w, double h,
                                  const std::vector<RailAlong>& rails) {
    if (!surface || !(w > 0 && h > 0) || surface->format->BytesPerPixel != 4) return;
    SDL_LockSurface(surface);
    for (const RailAlong& rail : rails) {
        const std::vector<engine::Point>& top = rail.top;
        if (top.empty()) continue;
        // The top's height at `x`, read straight between the columns it was read in and level
        // past the first and the last.
        const auto topAt = [&](double x) {
            if (x <= top.front().x) return top.front().y;
            if (x >= top.back().x) return top.back().y;
            const auto after =
                std::lower_bound(top.begin(), top.end(), x,
                                 [](const engine::Point& p, double v) { return p.x < v; });
            const engine::Point& a = *(after - 1);
            const engine::Point& b = *after;
            return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
        };
        const auto column = [&](double x) { return int(x * surface->w / w); };
        const auto row = [&](double y) {
            return std::clamp(int(y * surface->h / h), 0, surface->h);
        };
        for (int px = std::max(0, column(rail.box.xMin));
             px < std::min(surface->w, column(rail.box.xMax) + 1); ++px) {
            const double x = (px + 0.5) * w / surface->w;
            for (int py = row(rail.box.yMin); py < row(std::min(topAt(x), rail.box.yMax)); ++py)
                reinterpret_cast<uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                            py * surface->pitch)[px] = 0;
        }
    }
    SDL_UnlockSurface(surface);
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
