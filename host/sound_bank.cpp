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
    }
    fs::path file = folder_ / (name + ".wav");
    if (!fs::exists(file) && fs::exists(folder_ / (name + ".ogg")))
        file = folder_ / (name + ".ogg");
    host_.engine.audio.load(key(name), file.string());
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
