#include "engine/sdl_addon.hpp"

#include <SDL.h>

namespace engine {

namespace {
// The file SDL's builds give the add-on on each platform.
std::string addonFile(const std::string& name) {
#if defined(_WIN32)
    return "SDL2_" + name + ".dll";
#elif defined(__APPLE__)
    return "libSDL2_" + name + "-2.0.0.dylib";
#elif defined(__ANDROID__)
    return "libSDL2_" + name + ".so";
#else
    return "libSDL2_" + name + "-2.0.so.0";
#endif
}
}  // namespace

SdlAddon::SdlAddon(const std::string& name) : file_(addonFile(name)) {
    library_ = SDL_LoadObject(file_.c_str());
    if (!library_) failure_ = SDL_GetError();
}

void* SdlAddon::lookUp(const char* symbol) {
    if (!library_) return nullptr;
    void* found = SDL_LoadFunction(library_, symbol);
    if (!found && failure_.empty()) failure_ = file_ + " has no " + symbol;
    return found;
}

}  // namespace engine
