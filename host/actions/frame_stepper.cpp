/*
 * Walks sprites to a requested frame: a send records the target in a list with one run for each
 * sprite, and updates turn elapsed time into single-frame steps. A run outlasts its arrival, so
 * its target can still be asked for, and goes once the sprite is destroyed.
 */
#include "host/actions/frame_stepper.hpp"

#include <algorithm>

namespace host {

const FrameStepper::Run* FrameStepper::find(const engine::Sprite& sprite) const {
    for (const Run& r : runs_)
        if (r.sprite.lock().get() == &sprite) return &r;
    return nullptr;
}

void FrameStepper::send(engine::Sprite& sprite, int frame, double msPerFrame) {
    std::erase_if(runs_, [](const Run& r) { return r.sprite.expired(); });
    if (sprite.isPlaying()) sprite.pause();
    // The inner max keeps the upper bound at 1 or more, as a clamp needs. Frame 40 of 12 becomes
    // 12.
    frame = std::clamp(frame, 1, std::max(1, sprite.length()));
    for (Run& r : runs_)
        if (r.sprite.lock().get() == &sprite) {
            r.to = frame;
            r.msPerFrame = msPerFrame;
            return;
        }
    runs_.push_back({sprite.weak_from_this(), frame, msPerFrame, 0});
}

std::optional<int> FrameStepper::target(const engine::Sprite& sprite) const {
    const Run* r = find(sprite);
    return r ? std::optional<int>(r->to) : std::nullopt;
}

bool FrameStepper::moving(const engine::Sprite& sprite) const {
    const Run* r = find(sprite);
    return r && sprite.frame() != r->to;
}

void FrameStepper::update(double dtMs) {
    for (Run& r : runs_) {
        auto* sprite = dynamic_cast<engine::Sprite*>(r.sprite.lock().get());
        if (!sprite || sprite->frame() == r.to) {
            r.clockMs = 0;
            continue;
        }
        r.clockMs += dtMs;
        // At 20 ms a frame, an update of 50 ms takes two steps and keeps 10 ms. A time of 0 or
        // less runs to the target at once.
        while (sprite->frame() != r.to && (r.msPerFrame <= 0 || r.clockMs >= r.msPerFrame)) {
            r.clockMs -= r.msPerFrame;
            sprite->setFrame(sprite->frame() + (r.to > sprite->frame() ? 1 : -1));
        }
        // Arrived, it keeps no time over for the next run.
        if (sprite->frame() == r.to) r.clockMs = 0;
    }
    std::erase_if(runs_, [](const Run& r) { return r.sprite.expired(); });
}

}  // namespace host
