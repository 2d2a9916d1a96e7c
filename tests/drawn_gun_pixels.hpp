// Reading what a built gun draws: its drawn objects in order and the alpha their textures paint.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/group.hpp"
#include "engine/texture.hpp"

namespace gun_test {

// Everything drawn under `g`, back to front, leaving out the group `skip` (the shadows).
inline void drawnInOrder(const engine::Group& g, std::vector<const engine::DisplayObject*>& out,
                         const engine::Group* skip = nullptr) {
    for (const auto& child : g.children()) {
        if (!child->isVisible || child->alpha <= 0 || child.get() == skip) continue;
        if (child->isGroup())
            drawnInOrder(static_cast<const engine::Group&>(*child), out, skip);
        else
            out.push_back(child.get());
    }
}

// How opaque a texture paints at (u, v), fractions of `r` (the whole texture where empty).
inline double textureAlpha(const engine::Texture& t, const engine::TextureRegion& r, double u,
                           double v) {
    const double rw = r.w > 0 ? r.w : t.pixelWidth(), rh = r.h > 0 ? r.h : t.pixelHeight();
    const int x = std::clamp(int(r.x + u * rw), 0, t.pixelWidth() - 1);
    const int y = std::clamp(int(r.y + v * rh), 0, t.pixelHeight() - 1);
    return (t.pixel(x, y) & 0xff) / 255.0;
}

// How many of a texture's pixels paint at all.
inline int paintedPixels(const engine::Texture& t) {
    int painted = 0;
    for (int y = 0; y < t.pixelHeight(); ++y)
        for (int x = 0; x < t.pixelWidth(); ++x) painted += (t.pixel(x, y) & 0xff) > 0;
    return painted;
}

}  // namespace gun_test
