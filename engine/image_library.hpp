// SDL2_image's functions, found when the first picture file is read rather than at start-up.
#pragma once

#include <SDL_image.h>

#include <string>

namespace engine {

// SDL2_image needs the libraries of every picture format it reads (see SdlAddon), and a gun
// drawn from stand-ins reads no file at all.
struct ImageFunctions {
    decltype(&IMG_Load) load;
};

// The functions, the library opened on the first call; null where it cannot be opened or lacks
// one of them, `why` then saying so.
const ImageFunctions* imageFunctions(std::string& why);

// The picture in `file` as a new surface (the caller owns it); null with `why` said where it
// cannot be read or the library is missing.
SDL_Surface* loadPictureFile(const std::string& file, std::string& why);

}  // namespace engine
