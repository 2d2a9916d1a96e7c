/*
 * Runs the scene in whole frames, the clock before the tree it times.
 */
#include "engine/stage.hpp"

namespace engine {

Stage::Stage(double contentW, double contentH, double fps)
    : w_(contentW), h_(contentH), root_(std::make_shared<Group>()), clock_(fps), touches_(*root_) {
    root_->name = "stage";
}

void Stage::step() {
    clock_.step();
    root_->update(clock_.now());
}

void Stage::advance(double ms) {
    pending_ += ms;
    // With 10 ms frames, 25 ms runs two and leaves 5 pending.
    while (pending_ >= clock_.frameMs() - 1e-9) {
        pending_ -= clock_.frameMs();
        step();
    }
}

}  // namespace engine
