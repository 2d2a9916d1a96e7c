// The active gun's sounds (`sound`, `gunSound`): loaded by name from the gun's folder, with a
// synthesised stand-in where a file is absent, and played by name.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace host {

class Host;

class SoundBank {
  public:
    explicit SoundBank(Host& host) : host_(host) {}
    // "materials/<gun>/sounds/<name>.wav" (or .ogg); `gunSound` is this bank.
    void loadGunSoundFile(const std::string& gun_id, const std::string& name);
    // Plays the gun's sound of that name; false when the gun has no such sound.
    bool play(const std::string& name);
    bool has(const std::string& name) const { return loaded_.count(name) > 0; }
    const std::set<std::string>& names() const { return loaded_; }
    void unloadAll();

  private:
    std::string key(const std::string& name) const;
    Host& host_;
    std::string gun_;
    std::filesystem::path folder_;  // gun_'s sounds folder, made once for all its sounds
    // The files in folder_, each with whether it is a regular file: the folder is read once for
    // all the gun's sounds rather than each sound's two names asked after one by one.
    std::map<std::string, bool> files_;
    std::set<std::string> loaded_;
};

}  // namespace host
