// Clearing the pixels of a stand-in's copied drawing that a rule picks by where they lie on the
// gun, so other parts show through it, or painting them in another part's colour.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/canvas.hpp"
#include "engine/shapes.hpp"
#include "engine/texture.hpp"

namespace host {

// Hands each painted pixel of `copy` (a copy of `image`'s own texture, drawn as `image` poses it)
// to `at` with its middle in the gun's content units and its four bytes (RGBA); true where `at`
// said it changed any.
template <class At>
bool eachPainted(engine::Texture& copy, const engine::Image& image, At&& at) {
    SDL_Surface* s = copy.surface();
    const engine::Bounds local = image.localBounds();
    if (!s || !(local.width() > 0 && local.height() > 0)) return false;
    const engine::Transform toContent = image.contentTransform() * image.posing();
    const int pw = copy.pixelWidth(), ph = copy.pixelHeight();
    const double ux = local.width() / pw, uy = local.height() / ph;
    bool changed = false;
    SDL_LockSurface(s);
    for (int py = 0; py < ph; ++py) {
        auto* row = static_cast<uint8_t*>(s->pixels) + py * s->pitch;
        for (int px = 0; px < pw; ++px) {
            if (row[px * 4 + 3] == 0) continue;
            const engine::Point c = toContent.apply(
                engine::Point{local.xMin + (px + 0.5) * ux, local.yMin + (py + 0.5) * uy});
            if (at(c, row + px * 4)) changed = true;
        }
    }
    SDL_UnlockSurface(s);
    if (changed) copy.drawnInto();
    return changed;
}

// Clears each painted pixel of `copy` whose middle, in the gun's content units, `picks`; true
// where any pixel was cleared.
template <class Picks>
bool clearPainted(engine::Texture& copy, const engine::Image& image, Picks&& picks) {
    return eachPainted(copy, image, [&](engine::Point c, uint8_t* px) {
        if (!picks(c)) return false;
        std::fill_n(px, 4, 0);
        return true;
    });
}

// Paints each painted pixel of `copy` in the colour `colour` gives for its middle, in the gun's
// content units, where it gives one, keeping the pixel's cover; true where any was painted.
template <class Colour>
bool paintPainted(engine::Texture& copy, const engine::Image& image, Colour&& colour) {
    return eachPainted(copy, image, [&](engine::Point c, uint8_t* px) {
        const std::optional<engine::Color> to = colour(c);
        if (!to) return false;
        px[0] = engine::channelByte(to->r);
        px[1] = engine::channelByte(to->g);
        px[2] = engine::channelByte(to->b);
        return true;
    });
}

}  // namespace host
