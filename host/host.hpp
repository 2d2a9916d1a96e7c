// The scene host: every container, layer, part group and service of the gun on screen.
// A layout reaches nothing else; there are no globals.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/group.hpp"
#include "host/actions/actions.hpp"
#include "host/constants.hpp"
#include "host/custom_info.hpp"
#include "host/custom_state.hpp"
#include "host/gun_status.hpp"
#include "host/magazine_geometry.hpp"
#include "host/magazine_pouch.hpp"
#include "host/notice.hpp"
#include "host/part_info.hpp"
#include "host/particle_presets.hpp"
#include "host/parts.hpp"
#include "host/records_revolver.hpp"
#include "host/sound_bank.hpp"
#include "host/utils.hpp"
#include "host/utools.hpp"

namespace engine {
class Stage;
class Physics;
class ParticleSystem;
class Audio;
class Assets;
}  // namespace engine

namespace host {

class Catalogue;
class Store;
class GunModule;

// The engine facilities one gun scene runs on.
struct EngineServices {
    engine::Stage& stage;
    engine::Physics& physics;
    engine::ParticleSystem& particles;
    engine::Audio& audio;
    engine::Assets& assets;
};

class Host {
  public:
    Host(EngineServices engine, Catalogue& data, Store& db, InitConstants init = {},
         DevSwitches dev = {});
    // Takes the whole gun off the stage: objects, bodies, emitters and sounds.
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    EngineServices engine;
    Catalogue& data;
    Store& db;
    InitConstants init;
    DevSwitches dev;
    ScreenInfo Screen;

    std::string activeGunID;
    Parts parts;
    std::map<std::string, PartInfo> partsInfo;
    GunStatus gunStatus;
    std::vector<AmmoPlace> magazineAmmoPlace;  // place i at index i-1
    SeatedColumn seatedColumn;
    // The column the gun's own magazine (its catalogue's default) holds seated full, laid out
    // where the magazine drawn is: what a shorter one is drawn showing a share of.
    SeatedColumn ownColumn;
    std::optional<LoadmagDetails> loadmagDetails;
    CustomInfo customInfo;
    // A revolver's chambers: chamber i at index i-1.
    std::vector<ChamberRecord> cylinderStatus;
    double mag_id = 0;

    // The whole gun and its four layers.
    engine::GroupPtr gunGlobal, gunMain, gunShadow, gunNear, gunFar;
    // Part groups and their shadow twins.
    engine::GroupPtr barrelGroup, barrelShadowGroup, triggerGroup, triggerShadowGroup;
    engine::GroupPtr cockerGroup, cockShadowGroup, magazineGroup, glAmmoGroup;
    // Indexed from 1, as the layouts count; entry 0 is unused.
    std::vector<engine::GroupPtr> mountGroup, mountShadowGroup, extractAmmoGroup, removeAmmoGroup;
    // Per slot, the front image of an accessory that lies over the gun's body at its mount
    // point (a "spritehandle" item's), placed on the slot's mount image in gunMain.
    std::vector<engine::GroupPtr> mountFrontGroup;

    // Every layer and group by name ("gunMain", "mountGroup[2]", a family's own group).
    engine::Group* group(const std::string& name) const;
    std::vector<std::string> groupNames() const;
    // A group a family needs beyond the common ones, made on first use and kept by name.
    engine::GroupPtr namedGroup(const std::string& name);
    // The name of a layer or group, for the dump ("" for others).
    std::string groupName(const engine::DisplayObject* g) const;

    void setGunStatus(const std::string& key, Value value) { gunStatus.set(key, std::move(value)); }
    // Tells the user why a touch on a part that moves did nothing: the gun status event
    // "notice" with the reason's id (host/notice.hpp).
    void notice(Notice why) { gunStatus.publish("notice", Value(std::string(noticeId(why)))); }

    // The layout of the gun on screen, for the services that build through it.
    GunModule* module = nullptr;

    Utools utools;
    Utils utils;
    CustomState custom;
    SoundBank sound;
    ParticlePresets particle;
    Actions actions;
    // The gun's stored magazines and the box of rounds they are loaded from.
    MagazinePouch pouch{*this};

    // The layout has built the gun: the mechanism starts working it.
    void onGunBuilt();

    // Shadows follow their parts every frame.
    void syncShadows() { utools.syncShadows(); }

  private:
    void makeGroups();
    std::map<std::string, engine::GroupPtr> groups_;
    int frameListener_ = 0;
    bool built_ = false;
};

}  // namespace host
