#include "host/stand_ins/lever_stand.hpp"

#include <algorithm>

#include "engine/sprite.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

void StandInLeverStand::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    // A sheet's frames are posed by the frames themselves.
    if (!image || dynamic_cast<const engine::Sprite*>(image.get())) return;
    if (look.shape == "safety_lever") drawn_.push_back(image);
}

void StandInLeverStand::settle() {
    std::erase_if(drawn_, [](const auto& d) { return d.expired(); });
    for (const auto& d : drawn_) {
        auto image = d.lock();
        const engine::Bounds b = image->localBounds();
        const double w = b.width(), h = b.height();
        if (!(w > 0 && h > 0)) continue;
        // The hub laid on the pivot, the arm standing up from it over the receiver behind the
        // bolt's root; in shares of the box, as a pose is given. Only moved, it is measured
        // where it is drawn.
        const LeverArm arm = leverArm(w, h, true);
        image->setPose(engine::Transform::translate((0 - b.xMin - arm.hub.x) / w,
                                                    (0 - b.yMin - arm.hub.y) / h));
    }
}

bool StandInLeverStand::places(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const auto& d) { return d.lock().get() == &part; });
}

}  // namespace host
