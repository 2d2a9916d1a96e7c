#include "engine/ttf_library.hpp"

#include <string>

#include "engine/sdl_addon.hpp"

namespace engine {

const TtfFunctions* ttfFunctions(std::string& why) {
#if defined(GUNSIM_ADDONS_AT_RUN_TIME)
    static const AddonFunctions<TtfFunctions> opened("ttf", [](SdlAddon& library, TtfFunctions& f) {
        library.find(f.init, "TTF_Init");
        library.find(f.quit, "TTF_Quit");
        library.find(f.openFont, "TTF_OpenFont");
        library.find(f.closeFont, "TTF_CloseFont");
        library.find(f.renderBlended, "TTF_RenderUTF8_Blended");
        library.find(f.renderBlendedWrapped, "TTF_RenderUTF8_Blended_Wrapped");
    });
    return opened.get(why);
#else
    (void)why;
    static const TtfFunctions linked{TTF_Init,
                                     TTF_Quit,
                                     TTF_OpenFont,
                                     TTF_CloseFont,
                                     TTF_RenderUTF8_Blended,
                                     TTF_RenderUTF8_Blended_Wrapped};
    return &linked;
#endif
}

}  // namespace engine
