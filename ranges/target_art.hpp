// The stand-in image of a range target, drawn from its hit shapes: the figure the user sees is
// exactly the zones of the figure that score, each zone in its own shade with its borders traced.
// A zone standing clear of the figure (a small circle off a person's feet) scores but is drawn
// in no picture, as the target's own art shows nothing there.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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

// Which of the record's shapes make up its figure, in the record's order: all of them, but a
// shape lying farther than kApartFromFigure from every other shape of a record of several.
inline constexpr double kApartFromFigure = 20;
std::vector<bool> figureShapes(const TargetRecord& record);

// Draws the record's figure over the bounds of its shapes, `pixelsPerUnit` pixels to a unit of
// the target frame. A pixel is painted when its centre lies in a shape of the figure, in the
// colour of the first such shape that holds it (the zone that scores there), darkened where a
// neighbouring pixel scores otherwise; every other pixel is clear.
TargetArt drawTargetArt(const TargetRecord& record, double pixelsPerUnit = 1);

}  // namespace ranges
