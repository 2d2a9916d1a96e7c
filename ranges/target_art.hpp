// The stand-in image of a range target, drawn from its hit shapes: the figure the user sees is
// exactly the zones that score, each zone in its own shade with its borders traced.
#pragma once

#include <cstdint>
#include <string_view>

#include "ranges/target_table.hpp"

struct SDL_Surface;

namespace ranges {

struct TargetArt {
    SDL_Surface* surface = nullptr;  // RGBA32, owned by the caller
    // Where the origin of the target's frame falls, in pixels from the surface's top-left.
    double originX = 0, originY = 0;
    double pixelsPerUnit = 1;
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The fill of a zone of this score on a target of this category.
Rgba zoneColour(std::string_view category, int score);

// Draws the record's figure over the bounds of its shapes, `pixelsPerUnit` pixels to a unit of
// the target frame. A pixel is painted when its centre lies in a shape, in the colour of the
// first shape that holds it (the zone that scores there), darkened where a neighbouring pixel
// scores otherwise; every other pixel is clear.
TargetArt drawTargetArt(const TargetRecord& record, double pixelsPerUnit = 1);

}  // namespace ranges
