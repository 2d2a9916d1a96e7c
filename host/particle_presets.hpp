// The host's particle property presets (`particle`), from which layouts make their types.
#pragma once

#include <map>
#include <string>

#include "engine/particle_type.hpp"

namespace host {

class ParticlePresets {
  public:
    ParticlePresets();
    // An unknown name gives a plain preset, so a layout never fails on it.
    const engine::ParticleProperties& get(const std::string& name) const;
    bool has(const std::string& name) const { return presets_.count(name) > 0; }

  private:
    std::map<std::string, engine::ParticleProperties> presets_;
};

}  // namespace host
