#include "engine/mixer_library.hpp"

#include <SDL.h>

#include <string>
#include <type_traits>

namespace engine {

namespace {

#if defined(GUNSIM_MIXER_AT_RUN_TIME)
#if defined(_WIN32)
constexpr const char* kMixerLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.0.dylib";
#elif defined(__ANDROID__)
constexpr const char* kMixerLibrary = "libSDL2_mixer.so";
#else
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
#endif

struct OpenedMixer {
    MixerFunctions functions{};
    std::string failure;  // "" once every function is found
};

OpenedMixer openMixer() {
    OpenedMixer opened;
    void* library = SDL_LoadObject(kMixerLibrary);
    if (!library) {
        opened.failure = SDL_GetError();
        return opened;
    }
    MixerFunctions& f = opened.functions;
    bool complete = true;
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            SDL_LoadFunction(library, name));
        if (!function && complete) {
            complete = false;
            opened.failure = std::string(kMixerLibrary) + " has no " + name;
        }
    };
    find(f.init, "Mix_Init");
    find(f.quit, "Mix_Quit");
    find(f.openAudio, "Mix_OpenAudio");
    find(f.closeAudio, "Mix_CloseAudio");
    find(f.allocateChannels, "Mix_AllocateChannels");
    find(f.volume, "Mix_Volume");
    find(f.loadWavRw, "Mix_LoadWAV_RW");
    find(f.freeChunk, "Mix_FreeChunk");
    find(f.haltChannel, "Mix_HaltChannel");
    find(f.getChunk, "Mix_GetChunk");
    find(f.playing, "Mix_Playing");
    find(f.playChannel, "Mix_PlayChannel");
    find(f.groupOldest, "Mix_GroupOldest");
    // The library stays loaded for the rest of the process: chunks and callbacks live in it.
    return opened;
}
#endif

}  // namespace

const MixerFunctions* mixerFunctions(std::string& why) {
#if defined(GUNSIM_MIXER_AT_RUN_TIME)
    static const OpenedMixer opened = openMixer();
    if (!opened.failure.empty()) {
        why = opened.failure;
        return nullptr;
    }
    return &opened.functions;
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
