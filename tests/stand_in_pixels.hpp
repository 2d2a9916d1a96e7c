// Reading the pixels of a drawn stand-in: what the shape tests check of a silhouette.
#pragma once

#include <SDL.h>

#include <memory>

namespace stand_in_test {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The alpha of a pixel of an RGBA32 surface.
inline Uint8 alphaAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + 4 * x + 3];
}

// Whether a column (a row) holds a pixel at least `minAlpha` opaque.
inline bool columnShows(const SDL_Surface* s, int x, int minAlpha = 1) {
    for (int y = 0; y < s->h; ++y)
        if (alphaAt(s, x, y) >= minAlpha) return true;
    return false;
}
inline bool rowShows(const SDL_Surface* s, int y, int minAlpha = 1) {
    for (int x = 0; x < s->w; ++x)
        if (alphaAt(s, x, y) >= minAlpha) return true;
    return false;
}
inline bool anythingShows(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        if (rowShows(s, y)) return true;
    return false;
}
// The solid pixels of a column: more than half opaque.
inline int opaqueInColumn(const SDL_Surface* s, int x) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) n += alphaAt(s, x, y) > 128;
    return n;
}

// A point of a shape's box, as fractions of its size, that must stay clear, and why.
struct ClearSpot {
    const char* name;
    double w, h;
    double x, y;
    const char* what;
};

inline Uint8 alphaAtFraction(const SDL_Surface* s, double x, double y) {
    return alphaAt(s, int(s->w * x), int(s->h * y));
}

}  // namespace stand_in_test
