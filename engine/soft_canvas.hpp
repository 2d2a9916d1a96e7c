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

// Coverage: pixel (x, y) covers [x, x + 1) x [y, y + 1) and belongs to a quad when its centre
// (x + 0.5, y + 0.5) lies inside it, left and top edges included, right and bottom edges
// excluded, so quads sharing an edge neither leave a gap nor draw a pixel twice. The four
// corners bound the pixels; the first, second and fourth place the texture (an affine map, so
// turned, scaled and mirrored quads all work).
// Sampling: bilinear at every scale, in 1/256 texel steps, clamped to the region's own texels
// so a frame of a sheet never shows its neighbours; colours are filtered as stored (straight
// alpha), as SDL's renderers do for the window. Where texel centres land exactly on pixel
// centres (an unscaled image on whole pixels) the texels are copied as they are. A texture of
// one texel repeated draws as a flat quad of it, and one whose colours need no filtering (a
// soft dot of one colour, any texture tinted black) has its alphas alone filtered: the same
// bytes as filtering every channel, in fewer steps. Where the processor has AVX2 (asked at run
// time), those alphas and the fills go eight pixels a step, to the same bytes.
// Blending, in 8-bit channels: colour = texel * tint, alpha = texel alpha * tint alpha. Normal
// is straight-alpha "over" (dst = src * a + dst * (1 - a), dstA = a + dstA * (1 - a)); Add
// adds src * a, stopping at 255, and keeps the destination's alpha.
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

    // The widest vector instructions the processor has (AVX2 on x86-64) draw where they help,
    // for every canvas of the process; `false` keeps to the narrower ones every such processor
    // has, which draw the same pixels.
    static void allowWideVectors(bool allowed);

    // Replaces the pixels of `area` (on the target, whatever the clip) with `color`.
    void fill(PixelRect area, Color color);
    void drawQuad(const Quad& quad) override;

  private:
    uint8_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    PixelRect clip_;
    // Per-column work of an unturned textured quad, kept from quad to quad: where each pixel of
    // a row reads, the texel columns of a row blended, and which pixels reach painted texels.
    std::vector<uint32_t> columns_;
};

}  // namespace engine
