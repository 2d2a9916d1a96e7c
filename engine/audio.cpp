#include "engine/audio.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/mixer_library.hpp"
#include "engine/stand_in_sound.hpp"

namespace engine {

namespace {

// The sound system's own libraries print their complaints about a missing device straight to
// the process's stderr; while the device is looked for, stderr goes nowhere, and the app says
// in one line of its own what came of it.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};
Mix_Chunk* standInChunk(const MixerFunctions& mix, const std::string& name) {
    std::vector<uint8_t> wav = encodeWav(standInSamples(name), kStandInSampleRate);
    // The loader converts into a buffer of its own, so the file may go right after.
    return mix.loadWavRw(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
}

// The file is opened and closed here: the mixer loses a file it was told to close when it
// cannot decode it.
Mix_Chunk* loadFile(const MixerFunctions& mix, const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    Mix_Chunk* chunk = mix.loadWavRw(file, 0);
    SDL_RWclose(file);
    return chunk;
}

int mixerVolume(double v) {
    return int(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

Audio::~Audio() {
    close();
}

bool Audio::open() {
    if (open_) return true;
    QuietStderr quiet;
    const MixerFunctions* mix = mixerFunctions(silenceReason_);
    if (!mix) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silenceReason_ = SDL_GetError();
        return false;
    }
    mix->init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG files stay stand-ins without it
    if (mix->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        silenceReason_ = Mix_GetError();
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix_ = mix;
    open_ = true;
    silenceReason_.clear();
    mix_->allocateChannels(kChannels);
    mix_->volume(-1, mixerVolume(volume_));
    for (auto& [name, sound] : sounds_) realise(name, sound);
    return true;
}

void Audio::close() {
    if (!open_) return;
    freeChunks();
    mix_->closeAudio();
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    mix_ = nullptr;
}

void Audio::freeChunks() {
    if (!open_) return;
    mix_->haltChannel(-1);  // a chunk must not be freed while a channel plays it
    for (auto& entry : sounds_) {
        if (entry.second.chunk) mix_->freeChunk(entry.second.chunk);
        entry.second.chunk = nullptr;
    }
}

void Audio::realise(const std::string& name, Sound& sound) {
    if (!sound.standIn) sound.chunk = loadFile(*mix_, sound.path);
    if (!sound.chunk) {
        sound.standIn = true;
        sound.chunk = standInChunk(*mix_, name);
    }
}

bool Audio::load(const std::string& name, const std::string& path) {
    if (auto it = sounds_.find(name); it != sounds_.end()) return !it->second.standIn;
    Sound sound;
    sound.path = path;
    std::error_code ec;
    sound.standIn = path.empty() || !std::filesystem::is_regular_file(path, ec);
    if (open_) realise(name, sound);
    bool fromFile = !sound.standIn;
    sounds_.emplace(name, std::move(sound));
    return fromFile;
}

bool Audio::isStandIn(const std::string& name) const {
    auto it = sounds_.find(name);
    return it != sounds_.end() && it->second.standIn;
}

void Audio::unloadAll() {
    freeChunks();
    sounds_.clear();
}

void Audio::unload(const std::string& name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    if (open_ && it->second.chunk) {
        // A chunk must not be freed while a channel plays it.
        for (int c = 0; c < kChannels; ++c)
            if (mix_->getChunk(c) == it->second.chunk && mix_->playing(c)) mix_->haltChannel(c);
        mix_->freeChunk(it->second.chunk);
    }
    sounds_.erase(it);
}

int Audio::play(const std::string& name, int loops) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return -1;
    played_.push_back(name);
    if (played_.size() > kPlayedLogSize) played_.pop_front();
    if (!open_ || !it->second.chunk) return -1;
    int channel = mix_->playChannel(-1, it->second.chunk, loops);
    if (channel < 0) {
        int oldest = mix_->groupOldest(-1);
        if (oldest >= 0) channel = mix_->playChannel(oldest, it->second.chunk, loops);
    }
    return channel;
}

void Audio::stop(int channel) {
    if (open_ && channel >= 0 && channel < kChannels) mix_->haltChannel(channel);
}

void Audio::stopAll() {
    if (open_) mix_->haltChannel(-1);
}

void Audio::setVolume(double volume) {
    volume_ = std::clamp(std::isnan(volume) ? 0.0 : volume, 0.0, 1.0);
    if (open_) mix_->volume(-1, mixerVolume(volume_));
}

}  // namespace engine
