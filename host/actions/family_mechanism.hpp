// A family whose mechanism works apart from the self-loading one (the revolvers' cylinder, the
// bolt actions' turning bolt) gives its own. It is offered every touch first and takes the
// actions it works; what it passes on goes to the shared mechanism. One per gun on screen,
// made by the factory the family's layout carries when the gun is loaded.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"
#include "host/notice.hpp"

namespace host {

class Host;

class FamilyMechanism {
  public:
    virtual ~FamilyMechanism() = default;
    // After the gun is built, before the first frame (after the shared mechanism's start).
    virtual void start() {}
    // One frame of motion (after the shared mechanism's update).
    virtual void update(double /*dtMs*/) {}
    // Keeps what the store does not hold yet before the gun is taken down.
    virtual void saveState() {}
    // The touch of a part with this action; nullopt passes it to the shared mechanism.
    virtual std::optional<bool> touch(const std::string& action, const engine::TouchEvent& e,
                                      engine::DisplayObject* part) = 0;
    // Rounds only this mechanism holds (in a cylinder, on a loader in hand), so a count of
    // every round the gun knows of stays whole.
    virtual int roundsHeld() const { return 0; }
    // Why the shared trigger must not fire, click or drop the hammer now (a piece of this
    // family's standing open or out); none where it may.
    virtual std::optional<Notice> refusesShot() const { return std::nullopt; }
    // Whether the magazine's next round is held back from the bolt running home over its feed
    // point now (a tube's shell latch while the bolt comes off its hold-open).
    virtual bool holdsFeed() const { return false; }
    // Calls `measure` with the pieces this mechanism moves in each pose that reaches furthest
    // (the cylinder swung out, the stock's pieces run out), the rest pose among them, then puts
    // every piece back where it stood: the gun is placed on screen by the room all of them need.
    virtual void eachPose(const std::function<void()>& measure) { measure(); }
};

using FamilyMechanismFactory = std::function<std::unique_ptr<FamilyMechanism>(Host&)>;

}  // namespace host
