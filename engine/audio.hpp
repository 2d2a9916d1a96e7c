// Sound effects on SDL2_mixer; silent where there is no audio device, yet every call works.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct MixerFunctions;

// One per app. Until open() succeeds (and after close()) the object is silent: sounds are
// still loaded by name and every play is logged, so headless runs and tests behave like a
// machine with speakers.
class Audio {
  public:
    static constexpr int kChannels = 32;
    static constexpr size_t kPlayedLogSize = 1000;

    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device; false (and silence, with the reason kept) where there is none.
    bool open();
    // Frees every chunk and the device; loaded names stay, silent, until the next open().
    void close();
    bool isSilent() const { return !open_; }
    // Why the device did not open, or "" when open or never tried.
    const std::string& silenceReason() const { return silenceReason_; }

    // Loads a WAV or OGG file under `name`. Where the file is absent or unreadable a
    // stand-in sound is synthesised instead and false is returned; the name plays either
    // way. A name already loaded is kept as it is.
    bool load(const std::string& name, const std::string& path);
    bool isLoaded(const std::string& name) const { return sounds_.count(name) != 0; }
    bool isStandIn(const std::string& name) const;
    size_t loadedCount() const { return sounds_.size(); }
    void unloadAll();
    // Forgets one sound, freeing its data; an unknown name does nothing.
    void unload(const std::string& name);

    // Plays a loaded sound, `loops` more times (-1 without end). Returns the mixer channel,
    // or -1 when silent or the name is unknown. When every channel is busy the oldest
    // sound gives way, so rapid fire never goes quiet.
    int play(const std::string& name, int loops = 0);
    void stop(int channel);
    void stopAll();
    // 0..1, applied to every channel.
    void setVolume(double volume);
    double volume() const { return volume_; }

    // The names played, oldest first, the last kPlayedLogSize of them.
    std::vector<std::string> played() const { return {played_.begin(), played_.end()}; }
    void clearPlayed() { played_.clear(); }

  private:
    struct Sound {
        std::string path;
        bool standIn = false;
        Mix_Chunk* chunk = nullptr;
    };
    // Makes the chunk of a sound while the device is open.
    void realise(const std::string& name, Sound& sound);
    void freeChunks();

    const MixerFunctions* mix_ = nullptr;  // while the device is open
    std::unordered_map<std::string, Sound> sounds_;
    std::deque<std::string> played_;
    bool open_ = false;
    std::string silenceReason_;
    double volume_ = 1;
};

}  // namespace engine
