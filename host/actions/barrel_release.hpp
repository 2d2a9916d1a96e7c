// A push-button barrel release: pressed in, it frees the seated barrel until it is pressed
// again or the barrel comes home and locks. With `is_handle_vertical` the carrying handle above
// it must stand upright before the barrel moves.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/touch_event.hpp"
#include "host/notice.hpp"

namespace engine {
class DisplayObject;
}

namespace host {

class Host;

class BarrelReleaseAction {
  public:
    explicit BarrelReleaseAction(Host& host, std::string part = "barrelrelease")
        : host_(host), part_(std::move(part)) {}

    // A press on the button; `seated`: the barrel stands in its seat for the button to hold.
    bool touch(const engine::TouchEvent& e, bool seated);
    bool pressed() const { return pressed_; }
    // Presses the button in or lets it out at once, saying it in isBarrelReleased, and draws it
    // so.
    void setPressed(bool in);
    // Draws the button pressed in (smaller, sunk into its seat) while it is pressed, also a
    // button built anew meanwhile.
    void show();
    // The barrel moves only with the handle upright.
    bool needsHandleUp() const;
    bool present() const;
    // Whether the content point lies on the button's box, where the finger presses it.
    bool under(double x, double y) const;
    // The part is a barrel release: a BarrelRelease record, or the id by which a recoiling
    // barrel group's release (which carries no record) is known.
    static bool isRelease(const engine::DisplayObject* part);
    // Why the barrel does not move now (the button out, the handle down); none: it may.
    std::optional<Notice> holdsBarrel(bool handleUp) const;

  private:
    Host& host_;
    std::string part_;
    bool pressed_ = false;
    // The button drawn pressed in, and the scale it is drawn at when out.
    std::weak_ptr<engine::DisplayObject> shownIn_;
    double outXScale_ = 1, outYScale_ = 1;
};

}  // namespace host
