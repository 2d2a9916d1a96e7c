#include "host/stand_ins/panel_clear.hpp"

#include <algorithm>

#include "engine/group.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace panel_clear {

// Whether `p` lies inside the simple `outline`.
bool within(const std::vector<engine::Point>& outline, engine::Point p) {
    bool in = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const engine::Point a = outline[i], b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            in = !in;
    }
    return in;
}

// How finely the catch's drawing is looked over for a point the panel would paint, in units.
constexpr double kLookStep = 1;

}  // namespace panel_clear

bool panelKeepsInSight(std::string_view shape) {
    return shape.starts_with("magazine_catch");
}

std::optional<engine::Bounds> panelCut(const engine::Image& panel, const engine::Bounds& drawn,
                                       const std::vector<engine::Point>& outline, bool filled,
                                       const std::vector<const engine::Image*>& controls,
                                       engine::Assets& assets) {
    if (!(drawn.width() > 0 && drawn.height() > 0) || outline.size() < 3) return std::nullopt;
    const PaintedPart own(panel, false);
    for (const engine::Image* control : controls) {
        if (!control || !drawn_parts::drawnAtRest(*control) || !engine::drawnOver(panel, *control))
            continue;
        const auto painted = paintedBounds(*control, assets);
        if (!painted) continue;
        engine::Bounds at;
        for (engine::Point c : {engine::Point{painted->xMin, painted->yMin},
                                {painted->xMax, painted->yMin},
                                {painted->xMin, painted->yMax},
                                {painted->xMax, painted->yMax}})
            at.add(panel.contentToLocal(c));
        at = {at.xMin - drawn.xMin, at.yMin - drawn.yMin, at.xMax - drawn.xMin,
              at.yMax - drawn.yMin};
        const double w = drawn.width(), h = drawn.height();
        // Only a catch the panel stands over at one of its corners (at its top front behind the
        // guard, at its heel): one in the panel's middle is none of the cut's business.
        const bool front = at.xMin + at.xMax < w, top = at.yMin + at.yMax < h;
        const double across = front ? at.xMax : w - at.xMin, down = top ? at.yMax : h - at.yMin;
        if (at.xMax <= 0 || at.xMin >= w || at.yMax <= 0 || at.yMin >= h || across > w / 2 ||
            down > h / 2)
            continue;
        // Only where the panel would paint over the catch's own drawing: a raked panel may
        // pass just behind it.
        const PaintedPart painting(*control, false);
        bool covers = false;
        for (double y = painted->yMin; y <= painted->yMax && !covers; y += panel_clear::kLookStep)
            for (double x = painted->xMin; x <= painted->xMax && !covers;
                 x += panel_clear::kLookStep) {
                const engine::Point l = panel.contentToLocal({x, y});
                covers = painting.paints({x, y}) && (filled || own.paints({x, y})) &&
                         panel_clear::within(outline, {l.x - drawn.xMin, l.y - drawn.yMin});
            }
        if (!covers) continue;
        // From that corner to just past the catch's far sides, and on out past the panel's
        // edges there.
        const double c = kPanelClearOfCatch, beyond = std::max(w, h);
        return engine::Bounds{front ? -beyond : at.xMin - c, top ? -beyond : at.yMin - c,
                              front ? at.xMax + c : w + beyond, top ? at.yMax + c : h + beyond};
    }
    return std::nullopt;
}

}  // namespace host
