#include "host/stand_ins/magazine_ahead.hpp"

#include <vector>

#include "engine/assets.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace magazine_ahead {
// The least room left between the bow's inside and the trigger's face, and what the bow's inside
// stands behind the magazine's drawn edge, so that its softened edge is not seen in the opening.
constexpr double kLeastRoom = 1.5;
constexpr double kPastTheEdge = 0.5;
constexpr double kStep = 0.5;
}  // namespace magazine_ahead

std::optional<double> bowInsideAtMagazine(const engine::DisplayObject* magazine,
                                          const engine::Transform& toContent,
                                          const engine::Bounds& swing, double clear,
                                          engine::Assets& assets) {
    using namespace magazine_ahead;
    // Read where `toContent` stands it, shown there or not (seated while it is out of the gun).
    if (!magazine || !magazine->isVisible || magazine->alpha <= 0) return std::nullopt;
    const PaintedPart drawn(*magazine, toContent, false);
    DrawingKey key("a magazine's rear ahead of the trigger's swing");
    key << swing << clear;
    // Kept with the drawing: every build of the gun reads it again.
    const std::vector<double> found = assets.keptNumbers(key.text() + drawn.key(), [&] {
        std::optional<double> rear;
        for (double y = swing.yMin; y <= swing.yMax; y += kStep)
            for (double x = swing.xMin; x >= swing.xMin - clear; x -= kStep)
                if (drawn.paints({x, y})) {
                    if (!rear || x > *rear) rear = x;
                    break;
                }
        return rear ? std::vector<double>{*rear} : std::vector<double>{};
    });
    // Painting at the face itself, the magazine stands behind the trigger: no bow clears it.
    if (found.empty() || found.front() >= swing.xMin - kLeastRoom - kPastTheEdge)
        return std::nullopt;
    return found.front() + kPastTheEdge;
}

}  // namespace host
