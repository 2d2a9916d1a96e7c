// Writes 32-bit RGBA pixels as a PNG file, compressed quickly and about as small as zlib makes it.
#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// `surface` holds bytes R, G, B, A (SDL_PIXELFORMAT_RGBA32). Returns an error, or "" once the
// whole file is written.
std::string writePNG(const SDL_Surface& surface, const std::string& path);

}  // namespace engine
