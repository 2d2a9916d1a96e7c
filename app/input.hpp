// Turns SDL mouse and finger events into touches on the stage's content area, and SDL keys
// into the keys the app answers.
#pragma once

#include <SDL.h>

#include <optional>

#include "app/keys.hpp"
#include "engine/content_scaler.hpp"
#include "engine/touch.hpp"

namespace app {

class TouchInput {
  public:
    TouchInput(engine::TouchDispatcher& touches, const engine::ContentScaler& scaler)
        : touches_(touches), scaler_(scaler) {}
    // Window size in pixels as SDL reports it for mouse events (it may differ from the
    // renderer's output size on high-density screens).
    void setWindowSize(int w, int h, int pixelW, int pixelH);
    // Returns true when the event was a touch (delivered or not).
    bool handle(const SDL_Event& event);

  private:
    engine::Point toContent(double windowX, double windowY) const;
    void sendMouse(engine::TouchPhase phase, int x, int y);
    engine::TouchDispatcher& touches_;
    const engine::ContentScaler& scaler_;
    double pixelsPerPoint_ = 1;
    double pixelW_ = 1, pixelH_ = 1;
    bool mouseDown_ = false;
};

// The app's key for a key pressed, if it answers that key. Escape and Enter count once per
// press; the arrows, the page keys and Backspace repeat while held.
std::optional<Key> appKey(const SDL_KeyboardEvent& event);

}  // namespace app
