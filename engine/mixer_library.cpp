#include "engine/mixer_library.hpp"

#include <string>

#include "engine/sdl_addon.hpp"

namespace engine {

const MixerFunctions* mixerFunctions(std::string& why) {
#if defined(GUNSIM_ADDONS_AT_RUN_TIME)
    static const AddonFunctions<MixerFunctions> opened(
        "mixer", [](SdlAddon& library, MixerFunctions& f) {
            library.find(f.init, "Mix_Init");
            library.find(f.quit, "Mix_Quit");
            library.find(f.openAudio, "Mix_OpenAudio");
            library.find(f.closeAudio, "Mix_CloseAudio");
            library.find(f.allocateChannels, "Mix_AllocateChannels");
            library.find(f.volume, "Mix_Volume");
            library.find(f.loadWavRw, "Mix_LoadWAV_RW");
            library.find(f.freeChunk, "Mix_FreeChunk");
            library.find(f.haltChannel, "Mix_HaltChannel");
            library.find(f.getChunk, "Mix_GetChunk");
            library.find(f.playing, "Mix_Playing");
            library.find(f.playChannel, "Mix_PlayChannel");
            library.find(f.groupOldest, "Mix_GroupOldest");
        });
    return opened.get(why);
#else
    (void)why;
    static const MixerFunctions linked{
        Mix_Init,    Mix_Quit,        Mix_OpenAudio,  Mix_CloseAudio,  Mix_AllocateChannels,
        Mix_Volume,  Mix_LoadWAV_RW,  Mix_FreeChunk,  Mix_HaltChannel, Mix_GetChunk,
        Mix_Playing, Mix_PlayChannel, Mix_GroupOldest};
    return &linked;
#endif
}

}  // namespace engine
