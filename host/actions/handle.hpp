// A carrying handle drawn by its frames: lying along the gun on the first, standing upright on
// the last (its record's end_sprite_no where it names one). A drag up on it runs it through its
// frames under the finger, a drag down back; let go, it falls to the nearer end; a tap lifts a
// lying handle or lays a lifted one down. It rides on what it carries: its x is its built x plus
// the shift its owner gives. Where it stands is kept as the gun's option handle_up.
#pragma once

#include <memory>
#include <string>

#include "engine/touch_event.hpp"

namespace engine {
class DisplayObject;
class Sprite;
}  // namespace engine

namespace host {

class Host;

// How far the finger drags the handle from lying to upright.
inline constexpr double kHandleDrag = 60;

class CarryingHandleAction {
  public:
    explicit CarryingHandleAction(Host& host, std::string part = "handle")
        : host_(host), part_(std::move(part)) {}

    // Stands the handle where the gun's option says it was left, without a sound.
    void start();
    // Draws a handle built anew (another sprite) where the handle stands.
    void follow();
    // The touch of the handle, read up and down only. True when the touch changed the handle.
    bool touch(const engine::TouchEvent& e);
    // Draws the handle at its frame, shifted by `shiftX` from its built x.
    void place(double shiftX = 0);
    bool isUp() const { return at_ >= 1; }
    // Stands the handle upright or lays it down at once (a gun built as it was left).
    void setUp(bool up);
    // Draws the handle upright or lying, shifted, leaving what it stands at alone (a pose to be
    // measured); place() draws it as it stands again.
    void drawAt(bool up, double shiftX);
    // The frame shown, from 1 (lying) to the upright one.
    int frame() const;
    // The gun has a carrying handle of this kind.
    bool present() const;

  private:
    engine::Sprite* sprite() const;
    // The frame the handle stands upright on.
    int lastFrame() const;
    void settle(double at);
    void show(int frame, double shiftX);
    Host& host_;
    std::string part_;
    double at_ = 0;                               // 0 lying, 1 upright
    double grabAt_ = 0;                           // where the handle stood when the finger took it
    bool moved_ = false;                          // this touch has dragged it
    std::weak_ptr<engine::DisplayObject> drawn_;  // the sprite last drawn
};

}  // namespace host
