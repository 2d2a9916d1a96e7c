// Clearing the pixels of a stand-in's copied drawing that a rule picks by where they lie on the
// gun, so other parts show through it.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/shapes.hpp"
#include "engine/texture.hpp"

namespace host {

// Clears each painted pixel of `copy` (a copy of `image`'s own texture, drawn as `image` poses
// it) whose middle, in the gun's content units, `picks`; true where any pixel was cleared.
template <class Picks>
bool clearPainted(engine::Texture& copy, const engine::Image& image, Picks&& picks) {
    SDL_Surface* s = copy.surface();
    const engine::Bounds local = image.localBounds();
    if (!s || !(local.width() > 0 && local.height() > 0)) return false;
    const engine::Transform toContent = image.contentTransform() * image.posing();
    const int pw = copy.pixelWidth(), ph = copy.pixelHeight();
    const double ux = local.width() / pw, uy = local.height() / ph;
    bool cleared = false;
    SDL_LockSurface(s);
    for (int py = 0; py < ph; ++py) {
        auto* row = static_cast<uint8_t*>(s->pixels) + py * s->pitch;
        for (int px = 0; px < pw; ++px) {
            if (row[px * 4 + 3] == 0) continue;
            const engine::Point c = toContent.apply(
                engine::Point{local.xMin + (px + 0.5) * ux, local.yMin + (py + 0.5) * uy});
            if (!picks(c)) continue;
            std::fill_n(row + px * 4, 4, 0);
            cleared = true;
        }
    }
    SDL_UnlockSurface(s);
    return cleared;
}

}  // namespace host
