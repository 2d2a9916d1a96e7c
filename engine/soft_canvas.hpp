// Draws quads into 32-bit RGBA pixels on the CPU: the headless renderer's rasterizer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/canvas.hpp"

namespace engine {

// The pixels [x, x + w) x [y, y + h).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Pixel (x, y) covers [x, x + 1) x [y, y + 1) and belongs to a quad when its centre
// (x + 0.5, y + 0.5) lies inside it, left and top edges included, right and bottom edges
// excluded, so quads sharing an edge neither leave a gap nor draw a pixel twice.
// Textures are sampled bilinearly with edges clamped to the region; a quad whose texels land
// exactly on pixel centres (an unscaled, unturned image on whole pixels) reads them directly.
// Normal blending is straight-alpha "over"; Add adds colour times alpha, saturating at 255 and
// keeping the destination's alpha.
class SoftCanvas : public Canvas {
  public:
    SoftCanvas() = default;
    // `pixels` holds bytes R, G, B, A, `pitch` bytes a row; the canvas does not own them.
    SoftCanvas(void* pixels, int width, int height, int pitch) {
        setTarget(pixels, width, height, pitch);
    }
    // Points the canvas at other pixels; the clip becomes the whole target.
    void setTarget(void* pixels, int width, int height, int pitch);

    int width() const { return width_; }
    int height() const { return height_; }
    // Drawing stays inside `clip` as far as it lies on the target.
    void setClip(PixelRect clip);
    void resetClip() { setClip({0, 0, width_, height_}); }
    PixelRect clip() const { return clip_; }

    // Replaces the pixels of `area` (on the target, whatever the clip) with `color`.
    void fill(PixelRect area, Color color);
    void drawQuad(const Quad& quad) override;

  private:
    uint8_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    PixelRect clip_;
    // Per-column work of an unturned textured quad, sized to the target once.
    std::vector<uint32_t> columns_;
};

}  // namespace engine
