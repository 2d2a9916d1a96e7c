#include "host/stand_ins/guard_part_bar.hpp"

#include <algorithm>

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace guard_part_bar {
constexpr double kClear = 1;  // between the bar and the trigger's swing below it
}  // namespace guard_part_bar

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
