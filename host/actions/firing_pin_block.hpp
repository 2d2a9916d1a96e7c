// The automatic firing-pin block in a slide: it holds the pin until the trigger bar lifts it
// near the end of the pull, so the pin is free only as the hammer falls.
#pragma once

namespace host {

class Host;
struct FiringPinBlock;
struct TriggerGroup;

class FiringPinBlockAction {
  public:
    explicit FiringPinBlockAction(Host& host) : host_(host) {}
    // Follows every move of the trigger (`triggerDegree`) from now on, and draws the block
    // where the trigger stands; a block built anew is drawn there at its next move.
    void start();
    // The block's height with the trigger at `degree`: `start_y` until the pull reaches
    // `ready_degree`, rising evenly to `end_y` at `fire_degree` and staying there past it.
    static double heightFor(const FiringPinBlock& block, const TriggerGroup& trigger,
                            double degree);

  private:
    void show(double degree);
    Host& host_;
};

}  // namespace host
