// The automatic firing-pin block in a slide: it holds the pin until the trigger bar lifts it
// near the end of the pull, so the pin is free only as the hammer falls.
#pragma once

#include <memory>

#include "engine/display_object.hpp"

namespace host {

class Host;
struct FiringPinBlock;
struct TriggerGroup;

class FiringPinBlockAction {
  public:
    explicit FiringPinBlockAction(Host& host) : host_(host) {}
    // Follows every move of the trigger (`triggerDegree`) from now on, and draws the block
    // where the trigger stands, lifted from the height it was drawn at; a block built anew is
    // drawn there at its next move, lifted from its own drawn height.
    void start();
    // The block's height with the trigger at `degree`: `start_y` until the pull reaches
    // `ready_degree`, rising evenly to `end_y` at `fire_degree` and staying there past it.
    static double heightFor(const FiringPinBlock& block, const TriggerGroup& trigger,
                            double degree);

  private:
    void show(double degree);
    Host& host_;
    // The block the last move found and the height it was drawn at, at rest: the lift is
    // measured from there, so a block its item's offsets moved rises from where it stands.
    std::weak_ptr<engine::DisplayObject> block_;
    double drawnY_ = 0;
};

}  // namespace host
