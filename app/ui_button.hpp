// A rounded button (a rounded box and a label) that answers a touch released over it, and
// the same box as a plain tag for text that only informs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/canvas.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/text.hpp"

namespace engine {
class Fonts;
}

namespace app {

struct ButtonLook {
    int fontSize = 22;
    double padding = 14;   // between the label and the box's sides, for a box sized to it
    double radius = 10;    // of the corners
    double textScale = 2;  // label pixels per content unit, so text stays crisp when scaled
    engine::Color fill{0.2f, 0.22f, 0.26f, 0.94f};
    engine::Color pressed{0.34f, 0.37f, 0.43f, 0.97f};
    engine::Color selected{0.78f, 0.46f, 0.14f, 0.97f};
    engine::Color disabled{0.17f, 0.17f, 0.19f, 0.7f};
    engine::Color text{1, 1, 1, 1};
    engine::Color disabledText{0.55f, 0.55f, 0.58f, 1};
};

// A rounded box of w by h content units with `label` centred in it; a width of 0 or less fits
// the box to the label. Its group is centred on its x, y.
engine::GroupPtr makeTag(engine::Fonts* fonts, const std::string& label, double w, double h,
                         const ButtonLook& look);

class Button : public std::enable_shared_from_this<Button> {
  public:
    // onPress runs when a touch that began on the button ends over it, the button enabled.
    static std::shared_ptr<Button> make(engine::Fonts* fonts, const std::string& label, double w,
                                        double h, std::function<void()> onPress,
                                        ButtonLook look = {});

    // What to insert into a group and place (its x, y is the button's centre).
    const engine::GroupPtr& view() const { return view_; }
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Marks the current choice of a list.
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    const std::string& label() const { return label_->text(); }
    void setLabel(const std::string& label) { label_->setText(label); }
    // Runs on every phase of a touch the button takes, before its own handling: for a button
    // that acts while it is held (a fire button), where onPress acts on the release.
    void setOnTouch(std::function<void(const engine::TouchEvent&)> onTouch) {
        onTouch_ = std::move(onTouch);
    }
    // The centre in content coordinates.
    engine::Point centre() const;

  private:
    Button() = default;
    bool touch(const engine::TouchEvent& e);
    void paint();

    engine::GroupPtr view_;
    std::shared_ptr<engine::Image> box_;
    std::shared_ptr<engine::Text> label_;
    std::function<void()> onPress_;
    std::function<void(const engine::TouchEvent&)> onTouch_;
    ButtonLook look_;
    bool enabled_ = true, selected_ = false, pressed_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace app
