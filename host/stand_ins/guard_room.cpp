#include "host/stand_ins/guard_room.hpp"

#include <algorithm>

#include "host/stand_ins/painted_at.hpp"

namespace host {

bool worksInsideGuard(const std::string& shape) {
    return shape == "selector_disc";
}

GuardInside guardInside(
    const engine::Bounds& swing, double clear, double thick,
    const std::vector<std::pair<const engine::Image*, const StandInLook*>>& parts,
    engine::Assets& assets) {
    GuardInside inside{swing.yMax + clear, swing.xMax + clear};
    const double near = swing.height();
    for (const auto& [part, look] : parts) {
        if (!part || !look || !worksInsideGuard(look->shape) || !part->isShown() ||
            part->alpha <= 0)
            continue;
        const auto drawn = paintedBounds(*part, assets);
        if (!drawn || drawn->xMax < swing.xMin - near || drawn->xMin > swing.xMax + near ||
            drawn->yMax < swing.yMin - near || drawn->yMin > swing.yMax + near)
            continue;
        inside.bar = std::max(inside.bar, drawn->yMax - thick);
        inside.rear = std::max(inside.rear, drawn->xMax - thick);
    }
    return inside;
}

}  // namespace host
