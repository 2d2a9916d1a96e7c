#include "host/sound_bank.hpp"

#include <filesystem>

#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"

namespace host {

std::string SoundBank::key(const std::string& name) const {
    return gun_ + "/" + name;
}

void SoundBank::loadGunSoundFile(const std::string& gun_id, const std::string& name) {
    if (!isGunId(gun_id) || !isPartsId(name)) return;
    namespace fs = std::filesystem;
    if (gun_ != gun_id) {
        unloadAll();
        gun_ = gun_id;
        folder_ = fs::path(host_.engine.assets.baseDir()) / "materials" / gun_id / "sounds";
        files_.clear();
        std::error_code ec;
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code kind;
            if (it->exists(kind))
                files_.emplace(it->path().filename().string(), it->is_regular_file(kind));
        }
    }
    // The .wav, else the .ogg where only that is there.
    std::string file = name + ".wav";
    if (!files_.count(file) && files_.count(name + ".ogg")) file = name + ".ogg";
    const auto found = files_.find(file);
    // A name with no file to read is given no path: the sound is a stand-in.
    const bool readable = found != files_.end() && found->second;
    host_.engine.audio.load(key(name), readable ? (folder_ / file).string() : std::string());
    loaded_.insert(name);
}

bool SoundBank::play(const std::string& name) {
    if (!loaded_.count(name)) return false;
    host_.engine.audio.play(key(name));
    return true;
}

void SoundBank::unloadAll() {
    // The audio object is shared by every scene; only this gun's sounds are let go.
    for (const auto& name : loaded_) host_.engine.audio.unload(key(name));
    loaded_.clear();
}

}  // namespace host
