// What the host calls on the layout of the gun on screen (the layout contract).
#pragma once

#include <string>
#include <vector>

#include "host/request.hpp"

namespace host {

class GunModule {
  public:
    virtual ~GunModule() = default;
    virtual void loadParticle() = 0;
    virtual void loadSound(const std::string& gun_id) = 0;
    virtual void createGunLayout(const std::string& gun_id) = 0;
    virtual void createAccessoryLayout(const std::string& gun_id) = 0;
    virtual void insertGroup() = 0;
    virtual void generateParts(Request& params) = 0;
    virtual void resetParts(bool is_no_sound) = 0;
    virtual void globalLayerClean() = 0;
    virtual const std::vector<std::string>& createPartsList() const = 0;
};

}  // namespace host
