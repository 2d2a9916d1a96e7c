#include "host/stand_ins/guard_part_bar.hpp"

#include <algorithm>

#include "host/stand_ins/frame_parts.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace guard_part_bar {
constexpr double kClear = 1;  // between the bar and the trigger's swing below it
// A trigger whose top stands no further below the bar than this share of its height hangs from
// it already: a curved top leaning away from the bar's edge.
constexpr double kHangsWithin = 0.15;
}  // namespace guard_part_bar

void hangInTheBar(GuardPartBar& bar, const engine::Bounds& atRest, const engine::Bounds& swing) {
    // The trigger's root, where it stays in the part it hangs from.
    const double root = atRest.yMin + kTriggerTopInFrame * atRest.height();
    if (!(atRest.yMin > bar.bottom + guard_part_bar::kHangsWithin * atRest.height())) return;
    // As wide as the whole swing, so that every step of the pull rises inside it, with half the
    // bar's depth of wall either side.
    const double wall = (bar.bottom - bar.top) / 2;
    const double front = std::max(bar.front, swing.xMin - wall),
                 rear = std::min(bar.rear, swing.xMax + wall);
    if (!(rear > front)) return;
    // The outline runs along the bar's foot from its rear to its front: the lug is let into it
    // there, rear to front.
    std::vector<engine::Point> outline;
    for (size_t i = 0; i < bar.outline.size(); ++i) {
        const engine::Point c = bar.outline[i], next = bar.outline[(i + 1) % bar.outline.size()];
        outline.push_back(c);
        if (c.y == bar.bottom && next.y == bar.bottom && c.x > next.x)
            for (const engine::Point l :
                 {engine::Point{rear, bar.bottom}, engine::Point{rear, root},
                  engine::Point{front, root}, engine::Point{front, bar.bottom}})
                outline.push_back(l);
    }
    bar.outline = std::move(outline);
}

GuardPartBar guardPartBar(const OwnGuard& own, const engine::Bounds& local,
                          const engine::Transform& toContent, double clearAbove) {
    using namespace guard_part_bar;
    // The bar along the box's top, its whole length, as deep as the shape draws its own.
    GuardPartBar out;
    const double depth = std::min(own.bar, local.height());
    engine::Bounds box;
    for (const engine::Point c :
         {engine::Point{local.xMin, local.yMin}, engine::Point{local.xMax, local.yMin},
          engine::Point{local.xMax, local.yMin + depth},
          engine::Point{local.xMin, local.yMin + depth}}) {
        out.outline.push_back(toContent.apply(c));
        box.add(out.outline.back());
    }
    out.top = box.yMin;
    out.bottom = std::max(box.yMin, std::min(box.yMax, clearAbove - kClear));
    for (engine::Point& c : out.outline) c.y = std::min(c.y, out.bottom);
    out.front = box.xMin;
    out.rear = box.xMax;
    return out;
}

}  // namespace host
