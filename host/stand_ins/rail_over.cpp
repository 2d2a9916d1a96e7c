#include "host/stand_ins/rail_over.hpp"

#include <algorithm>
#include <vector>

#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace rail_over {

// In content units. A handle whose top stands this little above the line meets what stands
// there already. The clamp runs this far into the handle's rail, so no seam shows. The top is
// read in columns this far apart, in steps this fine.
constexpr double kMeets = 2;
constexpr double kOverlap = 1;
constexpr double kColumn = 2;
constexpr double kStep = 0.5;
// How far below the line the clamp of what is fitted reaches down to what carries it.
constexpr double kClampReach = 12;
// The highest a rail drawn on posts stands over the top edge under it, and how far below its
// top its drawing's top may lie and still be the rail (its ends' chamfers, anti-aliasing).
constexpr double kPostReach = 130;
constexpr double kRailLevel = 3;

// Whether `o` is drawn by a fitted slot: what is fitted is bridged by nothing.
bool inSlot(const engine::DisplayObject& o) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (const PartRecord* rec = findRecord(g); rec && rec->as<SlotRecord>()) return true;
    return false;
}

// Whether, along most of x0..x1, what is drawn first within a clamp's reach below a line at
// `lineY` is a part the handle bridges rather than `on` or nothing.
bool bridged(const Parts& parts, const engine::Group& root, const engine::DisplayObject& handle,
             const engine::DisplayObject& on, double x0, double x1, double lineY) {
    std::vector<PaintedPart> others;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || o == &handle || o == &on || o->isGroup() || drawn_parts::isPartItself(name) ||
            !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) || inSlot(*o))
            continue;
        others.emplace_back(*o, false);
    }
    const PaintedPart base(on, false);
    int over = 0, columns = 0;
    for (double x = x0 + kColumn / 2; x <= x1; x += kColumn, ++columns)
        for (double y = lineY; y <= lineY + kClampReach; y += kStep) {
            if (base.paints({x, y})) break;
            if (std::any_of(others.begin(), others.end(), [&](const PaintedPart& p) {
                    return p.paints({x, y});
                })) {
                ++over;
                break;
            }
        }
    return columns > 0 && over * 2 > columns;
}

}  // namespace rail_over

std::optional<double> ontoHandleTop(const Parts& parts, const engine::Group& root,
                                    const engine::DisplayObject& handle,
                                    const engine::DisplayObject& on, double x0, double x1,
                                    double lineY) {
    namespace ro = rail_over;
    if (!(x1 > x0) || !handle.isShown() || !on.isShown()) return std::nullopt;
    const engine::Bounds box = handle.contentBounds();
    const engine::Bounds base = on.contentBounds();
    if (!(box.yMin < lineY - ro::kMeets)) return std::nullopt;
    // Along the handle or the part its rail is carried on along, over most of the stretch.
    const double from = std::min(box.xMin, base.xMin), to = std::max(box.xMax, base.xMax);
    if (std::min(x1, to) - std::max(x0, from) < (x1 - x0) / 2 ||
        !ro::bridged(parts, root, handle, on, x0, x1, lineY))
        return std::nullopt;
    // The handle's top, read down its own drawing (not the mounts drawn on it, which the last
    // settle drew), in the columns it paints in above the line.
    const PaintedPart drawn(handle, false);
    std::vector<double> tops;
    for (double x = box.xMin + ro::kColumn / 2; x <= box.xMax; x += ro::kColumn)
        for (double y = box.yMin; y < lineY; y += ro::kStep)
            if (drawn.paints({x, y})) {
                tops.push_back(y);
                break;
            }
    if (tops.empty()) return std::nullopt;
    std::sort(tops.begin(), tops.end());
    const double top = tops[tops.size() / 2];
    if (lineY - top <= ro::kMeets) return std::nullopt;
    return top + ro::kOverlap - lineY;
}

std::optional<RailOverLine> railDrawnOver(const Parts& parts, const engine::Group& root,
                                          const engine::DisplayObject& rail, double lineY,
                                          bool onItsMount, double below) {
    namespace ro = rail_over;
    // A part the user works (a charging handle carrying a rail) would take what stands on it
    // away with it.
    if (!rail.isShown() || (rail.onTouch && !rail.isBackdrop)) return std::nullopt;
    const engine::Bounds box = rail.contentBounds();
    // A rail held to the gun only by a post of its own stands on nothing that would carry more:
    // its own drawing meets a still part of the gun.
    const PaintedPart own(rail, false);
    const auto meets = [&] {
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            if (!o || o == &rail || o->isGroup() || drawn_parts::isPartItself(name) ||
                !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) || ro::inSlot(*o) ||
                (o->onTouch && !o->isBackdrop))
                continue;
            const engine::Bounds b = o->contentBounds();
            if (b.xMin > box.xMax + ro::kMeets || b.xMax < box.xMin - ro::kMeets ||
                b.yMin > box.yMax + ro::kMeets || b.yMax < box.yMin - ro::kMeets)
                continue;
            if (drawingsMeet(own, box, PaintedPart(*o, false), b, ro::kMeets)) return true;
        }
        return false;
    };
    // The lowest its top may stand: over the line, or as far below it as `below` reaches.
    const double lowest = below > 0 ? lineY + below : lineY - ro::kMeets;
    if (!(box.yMin < lowest) || !(onItsMount || meets())) return std::nullopt;
    // Its drawing's top in each column it paints in above the lowest.
    std::vector<engine::Point> tops;
    for (double x = box.xMin + ro::kColumn / 2; x <= box.xMax; x += ro::kColumn)
        for (double y = box.yMin; y < lowest; y += ro::kStep)
            if (own.paints({x, y})) {
                tops.push_back({x, y});
                break;
            }
    if (tops.empty()) return std::nullopt;
    std::vector<double> ys;
    for (const engine::Point& p : tops) ys.push_back(p.y);
    std::sort(ys.begin(), ys.end());
    const double top = ys[ys.size() / 2];
    if (top > lowest || lineY - top > ro::kPostReach) return std::nullopt;
    RailOverLine out{box.xMax, box.xMin, top};
    for (const engine::Point& p : tops)
        if (p.y <= top + ro::kRailLevel) {
            out.from = std::min(out.from, p.x - ro::kColumn / 2);
            out.to = std::max(out.to, p.x + ro::kColumn / 2);
        }
    return out;
}

double belowShortEdge(const engine::Bounds& edge, double x0, double x1) {
    return edge.width() < std::abs(x1 - x0) ? edge.height() : 0;
}

}  // namespace host
