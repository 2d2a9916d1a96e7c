#include "host/stand_ins/grip_face.hpp"

#include <optional>

#include "engine/assets.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace grip_face {
constexpr double kStep = 0.5;
}  // namespace grip_face

bool triggerOverGripFace(const engine::Image& grip, const engine::Transform& toContent,
                         const StandInLook& look, const engine::Bounds& triggerAt,
                         engine::Assets& assets) {
    using namespace grip_face;
    if (!gripRakedBack(look.shape, 1, 1, 0)) return false;
    const engine::Bounds box = toContent.apply(grip.localBounds());
    if (box.yMin > triggerAt.yMax || box.yMax < triggerAt.yMin) return false;
    const PaintedPart drawn(grip, toContent, false);
    DrawingKey key("trigger over a grip's face");
    key << box << triggerAt;
    // Kept with the drawings: every build of the gun asks it again.
    return assets.keptAnswer(key.text() + drawn.key(), [&] {
        std::optional<double> front;
        for (double y = std::max(triggerAt.yMin, box.yMin); y <= std::min(triggerAt.yMax, box.yMax);
             y += 1)
            for (double x = box.xMin; x <= box.xMax && x < front.value_or(box.xMax + 1); x += kStep)
                if (drawn.paints({x, y})) {
                    front = x;
                    break;
                }
        return front && *front <= triggerAt.xMin;
    });
}

}  // namespace host
