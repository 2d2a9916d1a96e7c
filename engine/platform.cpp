#include "engine/platform.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

std::string platformName(std::optional<std::string_view> reported) {
    std::string name(reported ? *reported : std::string_view(SDL_GetPlatform()));
    // SDL spells the Apple desktop with spaces; every other name only needs lowering.
    if (name == "Mac OS X") return "macos";
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return c == ' ' ? '_' : static_cast<char>(std::tolower(c));
    });
    return name;
}

std::filesystem::path programDirectory() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace engine
