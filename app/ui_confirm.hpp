// A question over the whole screen with two answers ("Reset this gun's parts to the defaults?"
// Cancel / Reset): the screen beneath is dimmed and takes no touch until it is answered.
// Escape (or a touch beside the box) cancels; Enter gives the dialog's default answer, which
// confirms unless the question is one where staying is the safe default (quitting the app).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/keys.hpp"
#include "app/ui_button.hpp"
#include "engine/group.hpp"

namespace app {

struct ConfirmText {
    std::string question, cancel, confirm;
    // What Enter answers: a question whose confirming answer loses the user's place (quitting)
    // defaults to staying, so an Enter meant for the screen beneath does not take it.
    bool enterConfirms = true;
};

class ConfirmDialog {
  public:
    // `onAnswer` is called once, with true for the confirming answer.
    ConfirmDialog(engine::Fonts* fonts, double contentW, double contentH, const ConfirmText& text,
                  const ButtonLook& look, std::function<void(bool confirmed)> onAnswer);

    // What to put over the screen (its whole content area).
    const engine::GroupPtr& view() const { return view_; }
    // "confirm.cancel" and "confirm.ok".
    const std::map<std::string, ButtonPtr>& controls() const { return controls_; }
    // Every key is the dialog's while it is open; Back cancels and Confirm gives the default.
    void key(Key key);

  private:
    void answer(bool confirmed);

    engine::GroupPtr view_;
    std::map<std::string, ButtonPtr> controls_;
    std::function<void(bool)> answer_;
    bool enterConfirms_ = true;
};

}  // namespace app
