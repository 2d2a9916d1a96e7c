/*
 * Stacks a shade, a box, the question and two buttons in one group, and leads the buttons, the
 * keys and a release beside the box into answer(). The touch callbacks hold a bare `this`, so the
 * dialog must stay alive and in place while its view can still receive touches.
 */
#include "app/ui_confirm.hpp"

#include "app/screen_dimmer.hpp"
#include "engine/shapes.hpp"
#include "engine/text.hpp"

namespace app {

ConfirmDialog::ConfirmDialog(engine::Fonts* fonts, double W, double H, const ConfirmText& text,
                             const ButtonLook& look, std::function<void(bool)> onAnswer)
    : view_(std::make_shared<engine::Group>()),
      answer_(std::move(onAnswer)),
      enterConfirms_(text.enterConfirms) {
    view_->name = "confirm";
    const double boxW = 620, boxH = 220;
    // Dims the screen and takes every touch but those on the answers (which may lie nearer
    // its middle than their own): one released beside the box cancels.
    auto shade = makeScreenDimmer(W, H, engine::Color{0, 0, 0, 0.6f});
    const engine::Bounds boxArea{W / 2 - boxW / 2, H / 2 - boxH / 2, W / 2 + boxW / 2,
                                 H / 2 + boxH / 2};
    // Replaces the handler makeScreenDimmer set. It reads controls_ when touched, so the buttons
    // may be added further down.
    shade->onTouch = [this, boxArea](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began)
            for (const auto& [name, button] : controls_)
                if (button->view()->contentBounds().contains({e.x, e.y})) return false;
        // Both ends of the touch must lie outside the box, so a drag into or out of it does not
        // cancel. On a 1280 by 720 screen the box spans 330 to 950 across and 250 to 470 down.
        if (e.phase == engine::TouchPhase::Ended && !boxArea.contains({e.xStart, e.yStart}) &&
            !boxArea.contains({e.x, e.y}))
            answer(false);
        return true;
    };
    view_->insert(shade);

    ButtonLook boxLook = look;
    boxLook.fill = {0.12f, 0.13f, 0.16f, 0.98f};
    auto box = makeTag(fonts, "", boxW, boxH, boxLook);
    box->x = W / 2;
    box->y = H / 2;
    view_->insert(box);

    auto question = std::make_shared<engine::Text>(fonts, text.question, look.fontSize + 2,
                                                   look.text, look.textScale);
    question->x = W / 2;
    question->y = H / 2 - 44;
    view_->insert(question);

    const double buttonW = 200, buttonH = 56, y = H / 2 + 50;
    struct Answer {
        const char* name;
        const std::string& label;
        bool confirms;
        double x;
    };
    // Centres 115 either side of the middle leave a gap of 30 between buttons 200 wide.
    for (const Answer& a : {Answer{"confirm.cancel", text.cancel, false, W / 2 - 115},
                            Answer{"confirm.ok", text.confirm, true, W / 2 + 115}}) {
        const bool confirms = a.confirms;
        auto button = Button::make(
            fonts, a.label, buttonW, buttonH, [this, confirms] { answer(confirms); }, look);
        button->view()->x = a.x;
        button->view()->y = y;
        view_->insert(button->view());
        // The view's touch handler holds its button only weakly, so this entry is what keeps the
        // button working.
        controls_[a.name] = std::move(button);
    }
    // The answer Enter gives stands out.
    controls_.at(enterConfirms_ ? "confirm.ok" : "confirm.cancel")->setSelected(true);
}

void ConfirmDialog::key(Key key) {
    if (key == Key::Back) answer(false);
    if (key == Key::Confirm) answer(enterConfirms_);
}

void ConfirmDialog::answer(bool confirmed) {
    // The first answer counts; a second touch or key before the dialog is gone does nothing.
    if (!answer_) return;
    // Moved out and cleared before the call, so an answer given from inside the handler does
    // nothing, and no member is used afterwards if the handler destroys the dialog.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    answer(confirmed);
}

}  // namespace app
