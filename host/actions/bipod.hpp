// The built-in bipod's part action: a tap on the near upper leg unfolds or folds the legs, a
// tap on the near lower leg slides the feet out or in; the spring follows the legs.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"

namespace host {

class Host;

class BipodAction {
  public:
    explicit BipodAction(Host& host) : host_(host) {}

    // Takes up a bipod built anew (another leg object) folded, whatever the last one did, with
    // its far foot's anchor as built; false when the gun has no bipod with legs.
    bool follow();
    // The touches of the near upper leg ("bipod") and of its lower section ("bipod_foot");
    // nullopt without a bipod with legs.
    std::optional<bool> touchLegs(const engine::TouchEvent& e);
    std::optional<bool> touchFeet(const engine::TouchEvent& e);
    // Draws the bipod where it stands and settles isBipodOpen and isBipodFootOut.
    void place();
    // One frame of the legs' and feet's travel.
    void update(double dtMs);
    // The pieces drawn at legsAt and feetAt, the status left alone.
    void pose();
    // Calls `measure` with the legs down and the feet out, then draws the bipod as it stood.
    void eachPose(const std::function<void()>& measure);

    // Where the legs and feet stand: 0 folded (drawn in), 1 down (out).
    double legsAt = 0, feetAt = 0;

  private:
    Host& host_;
    std::weak_ptr<engine::DisplayObject> legs_;
    // Where the touches sent them; the far lower section's anchor x with its foot drawn in.
    double legsTarget_ = 0, feetTarget_ = 0;
    double farFeetStartX_ = 0;
};

}  // namespace host
