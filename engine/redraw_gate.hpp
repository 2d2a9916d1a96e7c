// Tells whether a display tree paints anything different from the frame last drawn, so a
// window draws only when something moved or changed and sleeps otherwise.
#pragma once

#include <cstdint>

#include "engine/canvas.hpp"

namespace engine {

class DisplayObject;

// Compares what the tree paints (every quad: corners, texture, region, colour, blend), not
// how it got there, so no object has to report its changes and none can be missed.
class RedrawGate : private Canvas {
  public:
    // True when `root` paints differently from the frame last reported changed, or after
    // invalidate(); the first call is always true.
    bool changed(const DisplayObject& root);
    // The window's pixels were lost or resized: the next frame is drawn whatever it shows.
    void invalidate() { known_ = false; }
    // Calls of changed() in a row that found the picture as it was.
    long unchangedFrames() const { return unchanged_; }

  private:
    void drawQuad(const Quad& quad) override;
    void mix(uint64_t value);

    uint64_t hash_ = 0;
    uint64_t drawn_ = 0;
    bool known_ = false;
    long unchanged_ = 0;
};

}  // namespace engine
