#include "engine/image_library.hpp"

#include <string>

#include "engine/sdl_addon.hpp"

namespace engine {

const ImageFunctions* imageFunctions(std::string& why) {
#if defined(GUNSIM_ADDONS_AT_RUN_TIME)
    static const AddonFunctions<ImageFunctions> opened(
        "image", [](SdlAddon& library, ImageFunctions& f) { library.find(f.load, "IMG_Load"); });
    return opened.get(why);
#else
    (void)why;
    static const ImageFunctions linked{IMG_Load};
    return &linked;
#endif
}

SDL_Surface* loadPictureFile(const std::string& file, std::string& why) {
    const ImageFunctions* image = imageFunctions(why);
    if (!image) return nullptr;
    SDL_Surface* s = image->load(file.c_str());
    if (!s) why = IMG_GetError();
    return s;
}

}  // namespace engine
