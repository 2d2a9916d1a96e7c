#include "host/stand_ins/guard_room.hpp"

#include <algorithm>

#include "host/stand_ins/painted_at.hpp"

namespace host {

// How deep a bullpup lower's body along its top is, as a share of its height: the grip hangs
// from its underside.
constexpr double kBullpupBodyDeep = 0.38;

bool worksInsideGuard(std::string_view shape) {
    return shape == "selector_disc";
}

bool guardsWholeHand(std::string_view shape) {
    return shape == "receiver_bullpup_hand_guard";
}

GuardInside guardInside(
    const engine::Bounds& swing, double clear, double thick, double gripLong,
    const std::vector<std::pair<const engine::Image*, const StandInLook*>>& parts,
    engine::Assets& assets) {
    GuardInside inside{swing.yMax + clear, swing.xMax + clear};
    const double near = swing.height();
    for (const auto& [part, look] : parts) {
        if (!part || !look || !part->isShown() || part->alpha <= 0) continue;
        const bool control = worksInsideGuard(look->shape);
        if (!control && !(look->carriedGrip && guardsWholeHand(look->shape))) continue;
        const auto drawn = paintedBounds(*part, assets);
        if (!drawn || drawn->xMax < swing.xMin - near || drawn->xMin > swing.xMax + near ||
            drawn->yMax < swing.yMin - near || drawn->yMin > swing.yMax + near)
            continue;
        if (!control) {
            // The grip it carries hangs from the body's underside along its top its own length
            // down: the bar closes at its foot.
            const double root = drawn->yMin + drawn->height() * kBullpupBodyDeep;
            inside.bar = std::max(inside.bar, root + gripLong - thick);
            continue;
        }
        inside.bar = std::max(inside.bar, drawn->yMax - thick);
        inside.rear = std::max(inside.rear, drawn->xMax - thick);
    }
    return inside;
}

}  // namespace host
