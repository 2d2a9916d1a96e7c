// SDL2_ttf's functions, found when text is first set rather than at start-up.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine {

// SDL2_ttf needs a text shaper and the libraries under it (see SdlAddon), and a gun drawn
// headless sets no text.
struct TtfFunctions {
    decltype(&TTF_Init) init;
    decltype(&TTF_Quit) quit;
    decltype(&TTF_OpenFont) openFont;
    decltype(&TTF_CloseFont) closeFont;
    decltype(&TTF_RenderUTF8_Blended) renderBlended;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) renderBlendedWrapped;
};

// The functions, the library opened on the first call; null where it cannot be opened or lacks
// one of them, `why` then saying so.
const TtfFunctions* ttfFunctions(std::string& why);

}  // namespace engine
