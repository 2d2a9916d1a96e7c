/*
 * Feeds the mouse and the fingers to one dispatcher as numbered touches, and maps SDL keys to the
 * app's own. The content scaler is given window pixels, so mouse points are first multiplied by
 * the pixel ratio and finger fractions by the pixel size; both come from setWindowSize, which has
 * to run before positions mean anything. Whether the left button is down is remembered between
 * events, so mouse motion counts only as part of a drag.
 */
#include "app/input.hpp"

namespace app {

namespace {
// The mouse is touch 0; fingers are numbered from 1 by their order of arrival.
constexpr int kMouseTouch = 0;
// The mask keeps the low 30 bits, so the result stays within 1 to 2^30: positive, and never the
// mouse's 0.
int fingerTouch(SDL_FingerID id) {
    return 1 + static_cast<int>(id & 0x3fffffff);
}
}  // namespace

void TouchInput::setWindowSize(int w, int h, int pixelW, int pixelH) {
    // A window 800 wide drawn with 1600 pixels gives 2, so a mouse x of 100 becomes pixel 200. A
    // zero width falls back to 1 rather than dividing by zero.
    pixelsPerPoint_ = w > 0 ? double(pixelW) / w : 1;
    pixelW_ = pixelW;
    pixelH_ = pixelH;
    (void)h;
}

engine::Point TouchInput::toContent(double windowX, double windowY) const {
    return scaler_.windowToContent({windowX * pixelsPerPoint_, windowY * pixelsPerPoint_});
}

void TouchInput::sendMouse(engine::TouchPhase phase, int x, int y) {
    auto p = toContent(x, y);
    touches_.dispatch(phase, kMouseTouch, p.x, p.y);
}

bool TouchInput::handle(const SDL_Event& e) {
    using engine::TouchPhase;
    // Touches that SDL also reports as mouse events are handled as fingers only.
    auto leftButton = [&e] {
        return e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT;
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (!leftButton()) return false;
            mouseDown_ = true;
            sendMouse(TouchPhase::Began, e.button.x, e.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            sendMouse(TouchPhase::Moved, e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was forgotten on focus loss is dropped, as its touch was
            // already cancelled.
            if (!leftButton() || !mouseDown_) return false;
            mouseDown_ = false;
            sendMouse(TouchPhase::Ended, e.button.x, e.button.y);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            auto p = scaler_.windowToContent({e.tfinger.x * pixelW_, e.tfinger.y * pixelH_});
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            touches_.dispatch(phase, fingerTouch(e.tfinger.fingerId), p.x, p.y);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Cleared along with the cancelled touches, so a button still held sends no more
                // moves until it is pressed again.
                mouseDown_ = false;
                touches_.cancelAll();
            }
            return false;
        default:
            return false;
    }
}

// The event's type is not looked at, so pass key-down events only: a release would map to a key
// too.
std::optional<Key> appKey(const SDL_KeyboardEvent& e) {
    const bool once = !e.repeat;
    switch (e.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return once ? std::optional(Key::Back) : std::nullopt;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return once ? std::optional(Key::Confirm) : std::nullopt;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_BACKSPACE:
            return Key::Erase;
        default:
            return std::nullopt;
    }
}

}  // namespace app
