// SDL2_mixer's functions, found when the first sound device opens rather than at start-up.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The mixer's library needs forty-odd decoder and synthesiser libraries of its own (see
// SdlAddon).
struct MixerFunctions {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_LoadWAV_RW) loadWavRw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_GetChunk) getChunk;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_GroupOldest) groupOldest;
};

// The functions, the library opened on the first call; null where it cannot be opened or lacks
// one of them, `why` then saying so.
const MixerFunctions* mixerFunctions(std::string& why);

}  // namespace engine
