// The drawing surface display objects paint onto: textured or flat quads in window pixels.
#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry.hpp"

namespace engine {

class Texture;

enum class BlendMode { Normal, Add };

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// A colour channel of 0..1 as a byte, rounded; out of range clamps, and a channel that is no
// number is 0.
inline uint8_t channelByte(float v) {
    if (!(v > 0)) return 0;
    return v >= 1 ? 255 : uint8_t(v * 255 + 0.5f);
}

// A sub-rectangle of a texture, in texture pixels.
struct TextureRegion {
    double x = 0, y = 0, w = 0, h = 0;
};

struct Quad {
    std::array<Point, 4> corners;      // top-left, top-right, bottom-right, bottom-left, in pixels
    const Texture* texture = nullptr;  // null: a flat quad of `color`
    TextureRegion region;
    Color color;  // multiplies the texture; alpha carries the accumulated opacity
    BlendMode blend = BlendMode::Normal;
};

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void drawQuad(const Quad& quad) = 0;
};

}  // namespace engine
