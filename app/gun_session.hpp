// One gun on a stage with everything it runs on: the engine facilities, the catalogue, the
// user's store and the host. The command line, the tests and the window all build guns here.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/application.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/fonts.hpp"
#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "engine/stage.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"
#include "host/store.hpp"
#include "layouts/module.hpp"

namespace app {

// A data folder beside the program that cannot be looked into (its permissions, a link that
// leads nowhere): the message names it and why.
struct DataFolderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The folder that holds data/ and materials/: GUNSIM_DATA_DIR, else the folder above the
// program's when it has them (a build folder in the source tree), else the source tree. Throws
// DataFolderError.
std::filesystem::path dataRoot();
// The same, from the program's folder `program`, the environment left out.
std::filesystem::path dataRootBeside(const std::filesystem::path& program);

struct SessionOptions {
    // The user's store; unset keeps it in memory (nothing the session does is saved).
    std::optional<std::filesystem::path> storePath;
    host::DevSwitches dev;
    host::InitConstants init;
    std::ostream* notices = nullptr;  // one-line notices (a damaged store, a vanished part)
    bool openAudio = false;
    // Higher-resolution picture files ("@2x", "@3x") and the scale they are used from, as the
    // configuration gives them for the platform.
    std::vector<engine::ImageVariant> imageVariants;
    // Pictures and drawings of its own even where the program shares them between its sessions
    // (see shareAssets): what the assets keep, count and draw first is this session's alone.
    bool ownAssets = false;
};

// Has every session made from now on over the data folder `assets` reads draw from `assets`
// rather than from assets of its own, until called with null: a program that builds many
// sessions one after another (the tests) draws each gun's parts once, as one session switching
// guns does. `assets` outlives those sessions. The app never shares.
void shareAssets(engine::Assets* assets);

class GunSession {
  public:
    explicit GunSession(SessionOptions options = {});
    ~GunSession();

    // Tears down any gun on stage and builds this one; false for an unknown gun id. Catalogue
    // errors are thrown as host::CatalogueError. `status` is set before the gun is built (a
    // slide held open, extra magazines).
    bool load(const std::string& gun_id,
              const std::vector<std::pair<std::string, host::Value>>& status = {});
    // Takes the gun off the stage completely.
    void unload();

    engine::Stage& stage() { return stage_; }
    engine::Physics& physics() { return physics_; }
    engine::ParticleSystem& particles() { return particles_; }
    engine::Audio& audio() { return audio_; }
    engine::Assets& assets() { return assets_; }
    engine::Fonts& fonts() { return fonts_; }
    host::Catalogue& catalogue() { return catalogue_; }
    host::Store& store() { return *store_; }
    host::Host* host() { return host_.get(); }
    layouts::LayoutModule* module() { return module_.get(); }
    const std::string& gunId() const { return gunId_; }

    // Window pixels per content unit: sharper picture variants are chosen from it.
    void setContentScale(double scale) { assets_.setContentScale(scale); }

    // Runs the app's frames for this long.
    void advance(double ms) { stage_.advance(ms); }

  private:
    SessionOptions options_;
    engine::Stage stage_;
    engine::Physics physics_;
    engine::ParticleSystem particles_;
    engine::Audio audio_;
    engine::Fonts fonts_;
    std::unique_ptr<engine::Assets> ownAssets_;  // none where the session draws from shared ones
    engine::Assets& assets_;
    host::Catalogue catalogue_;
    std::unique_ptr<host::Store> store_;
    std::set<std::string> said_;  // notices already given this run, each said once
    std::unique_ptr<host::Host> host_;
    std::unique_ptr<layouts::LayoutModule> module_;
    std::string gunId_;
    int frameListener_ = 0;
};

}  // namespace app
