/*
 * Makes one rectangle whose touch handler owns the caller's callback, so whatever the callback
 * captures lives as long as that handler does.
 */
#include "app/screen_dimmer.hpp"

#include <utility>

namespace app {

std::shared_ptr<engine::Rect> makeScreenDimmer(double W, double H, engine::Color color,
                                               std::function<void()> onRelease) {
    auto dimmer = std::make_shared<engine::Rect>(W, H, color);
    dimmer->name = "dimmer";
    dimmer->x = W / 2;
    dimmer->y = H / 2;
    dimmer->onTouch = [onRelease = std::move(onRelease)](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Ended && onRelease) onRelease();
        // Claimed in every phase, also when no callback is set.
        return true;
    };
    return dimmer;
}

}  // namespace app
