/*
 * Draws a rounded box into a white texture, lays a label over it, and turns touches on the box
 * into presses. makeTag inserts the box first and the text second, and Button::make fetches them
 * back by those positions, so the order must stay. The box's handler leads to touch(), which
 * updates the pressed flag; paint() derives both colours from the flags, so each change of a flag
 * needs a paint() after it.
 */
#include "app/ui_button.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// A white box with rounded, anti-aliased corners; tinting it gives the box its colour.
engine::TexturePtr roundedBox(double w, double h, double radius, double scale) {
    int pw = std::max(1, int(std::lround(w * scale)));
    int ph = std::max(1, int(std::lround(h * scale)));
    // At most half the shorter side: a box 200 by 30 pixels with a radius of 20 gets 15. A larger
    // r would give the clamps below a low bound above their high one, which std::clamp does not
    // allow.
    double r = std::min({radius * scale, pw / 2.0, ph / 2.0});
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return std::make_shared<engine::Texture>(nullptr);
    for (int y = 0; y < ph; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < pw; ++x) {
            // Distance from the pixel centre to the nearest corner circle's centre, where the
            // pixel lies in a corner square; the edge is blended over one pixel.
            double px = x + 0.5, py = y + 0.5;
            double cx = std::clamp(px, r, pw - r), cy = std::clamp(py, r, ph - r);
            double d = std::hypot(px - cx, py - cy);
            // With r = 20, a top-row pixel away from the corners has d = 19.5 and cover 1; the
            // very corner pixel has d of about 27.6 and cover 0.
            double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
            row[4 * x + 0] = row[4 * x + 1] = row[4 * x + 2] = 255;
            row[4 * x + 3] = Uint8(std::lround(cover * 255));
        }
    }
    return std::make_shared<engine::Texture>(s);
}

}  // namespace

engine::GroupPtr makeTag(engine::Fonts* fonts, const std::string& label, double w, double h,
                         const ButtonLook& look) {
    auto text =
        std::make_shared<engine::Text>(fonts, label, look.fontSize, look.text, look.textScale);
    // A label 60 wide with padding 14 gives 88; a very short one still gets a box at least as wide
    // as it is high.
    if (w <= 0) w = std::max(h, text->width() + 2 * look.padding);
    auto box = std::make_shared<engine::Image>(roundedBox(w, h, look.radius, look.textScale), w, h);
    box->tint = look.fill;
    auto view = std::make_shared<engine::Group>();
    view->insert(box);
    view->insert(text);
    return view;
}

std::shared_ptr<Button> Button::make(engine::Fonts* fonts, const std::string& label, double w,
                                     double h, std::function<void()> onPress, ButtonLook look) {
    std::shared_ptr<Button> b(new Button());
    b->look_ = look;
    b->onPress_ = std::move(onPress);
    b->view_ = makeTag(fonts, label, w, h, look);
    b->box_ = std::static_pointer_cast<engine::Image>(b->view_->child(0));
    b->label_ = std::static_pointer_cast<engine::Text>(b->view_->child(1));
    // The button owns the box through its view, and the box owns this handler, so a shared pointer
    // here would be a cycle that never frees the button. Once locked, it keeps the button alive
    // throughout touch().
    std::weak_ptr<Button> self = b;
    b->box_->onTouch = [self](const engine::TouchEvent& e) {
        auto button = self.lock();
        return button && button->touch(e);
    };
    return b;
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling drops a press under way, and enabling again does not bring it back.
    pressed_ = pressed_ && enabled;
    paint();
}

void Button::setSelected(bool selected) {
    selected_ = selected;
    paint();
}

engine::Point Button::centre() const {
    engine::Bounds b = box_->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

void Button::paint() {
    box_->tint = !enabled_   ? look_.disabled
                 : pressed_  ? look_.pressed
                 : selected_ ? look_.selected
                             : look_.fill;
    label_->setColor(enabled_ ? look_.text : look_.disabledText);
}

bool Button::touch(const engine::TouchEvent& e) {
    // A disabled button still takes its touches, so they never reach the gun beneath it.
    bool over = box_->contentBounds().contains({e.x, e.y});
    if (onTouch_) {
        auto keep = shared_from_this();
        onTouch_(e);
    }
    switch (e.phase) {
        case engine::TouchPhase::Began:
        case engine::TouchPhase::Moved:
            // Worked out anew on each move, so sliding off the button lifts the pressed look and
            // sliding back restores it.
            pressed_ = enabled_ && over;
            break;
        case engine::TouchPhase::Ended:
            pressed_ = false;
            if (enabled_ && over && onPress_) {
                // This branch returns before the paint() at the end, so the released look is set
                // here, ahead of whatever the handler does.
                paint();
                // The handler may take the button off the screen; keep it alive until done.
                auto keep = shared_from_this();
                onPress_();
                return true;
            }
            break;
        case engine::TouchPhase::Cancelled:
            pressed_ = false;
            break;
    }
    paint();
    return true;
}

}  // namespace app
