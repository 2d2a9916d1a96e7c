// Sprites run a frame at a time towards the frame they were sent to: a part a tap sends out
// through its frames and the next back (a grenade-launcher sight, an accessory's handle, a dust
// cover). A sprite taken off the gun drops out of the run; one built anew starts where it is.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/sprite.hpp"

namespace host {

class FrameStepper {
  public:
    // Sends the sprite towards `frame` (kept within its frames), one frame every `msPerFrame`;
    // sent again on its way, it turns round from where it is.
    void send(engine::Sprite& sprite, int frame, double msPerFrame);
    // The frame the sprite was last sent to; none for one never sent (or built anew since).
    std::optional<int> target(const engine::Sprite& sprite) const;
    // Whether it has yet to reach that frame.
    bool moving(const engine::Sprite& sprite) const;
    void update(double dtMs);

  private:
    struct Run {
        std::weak_ptr<engine::DisplayObject> sprite;
        int to = 1;
        double msPerFrame = 0, clockMs = 0;
    };
    const Run* find(const engine::Sprite& sprite) const;
    std::vector<Run> runs_;
};

}  // namespace host
