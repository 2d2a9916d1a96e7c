#include "app/gun_session.hpp"

#include <cstdlib>
#include <ostream>

#include "app/gun_placement.hpp"
#include "engine/echo.hpp"
#include "engine/heap_pages.hpp"
#include "engine/platform.hpp"
#include "host/store.hpp"
#include "layouts/registry.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// Whether `root` holds the catalogue folder. A data folder that cannot be looked into is not
// passed over for another one: the user would be shown data other than the one they put there.
bool holdsCatalogue(const fs::path& root) {
    std::error_code ec;
    const fs::file_status status = fs::status(root / "data" / "catalogue", ec);
    if (status.type() == fs::file_type::none)
        throw DataFolderError("the data folder " + engine::quoted((root / "data").string()) +
                              " cannot be read: " + ec.message());
    return status.type() != fs::file_type::not_found;
}

// The assets sessions share and the data folder they read.
struct Shared {
    engine::Assets* assets = nullptr;
    std::string root;
};

Shared& shared() {
    static Shared s;
    return s;
}

// The assets shared between sessions where they read the data folder the session would (null
// where the session keeps its own), their pictures read from there again where a session before
// pointed them at other files.
engine::Assets* sharedFor(const SessionOptions& options) {
    const Shared& s = shared();
    if (options.ownAssets || !s.assets || s.root != dataRoot().string()) return nullptr;
    s.assets->setBaseDir(s.root);
    return s.assets;
}

}  // namespace

void shareAssets(engine::Assets* assets) {
    shared() = {assets, assets ? assets->baseDir() : std::string()};
}

fs::path dataRootBeside(const fs::path& program) {
    if (!program.empty() && holdsCatalogue(program.parent_path())) return program.parent_path();
    if (!program.empty() && holdsCatalogue(program)) return program;
    return GUNSIM_SOURCE_DIR;
}

fs::path dataRoot() {
    if (const char* env = std::getenv("GUNSIM_DATA_DIR"); env && *env) return env;
    return dataRootBeside(engine::programDirectory());
}

GunSession::GunSession(SessionOptions options)
    : options_(std::move(options)),
      ownAssets_(sharedFor(options_)
                     ? nullptr
                     : std::make_unique<engine::Assets>(dataRoot().string(), &fonts_)),
      assets_(ownAssets_ ? *ownAssets_ : *shared().assets),
      catalogue_(dataRoot() / "data" / "catalogue") {
    engine::keepFreedHeap();
    if (options_.storePath) {
        std::ostream* notices = options_.notices;
        static std::ostream null(nullptr);
        store_ = host::Store::open(*options_.storePath, notices ? *notices : null);
    } else {
        store_ = host::Store::openInMemory();
    }
    store_->setNotices(options_.notices);
    if (options_.openAudio && !audio_.open() && options_.notices)
        *options_.notices << "gunsim: no audio device: running silent\n";
    // Shared assets are set as the session's own would be, forgetting what they kept only where
    // the last session asked for other picture files or another scale.
    if (ownAssets_ || assets_.variants() != options_.imageVariants)
        assets_.setVariants(options_.imageVariants);
    assets_.setContentScale(1);
    // Cases fall onto the floor under the gun and stay below the status line (both of the
    // category the cases collide with), and the particle images come from the same assets as
    // the parts.
    const double wide = stage_.contentWidth() + 2000;
    physics_.addFloor(caseFloorY(stage_.contentHeight()), -2000, wide, 2, 1);
    physics_.addFloor(kCaseShelfY, -2000, wide, 2, 1);
    particles_.setImageLoader([this](const std::string& path) -> engine::TexturePtr {
        if (path.empty() || !assets_.exists(path)) return nullptr;
        return assets_.texture(path, 0, 0, "", {});
    });
    frameListener_ = stage_.clock().addFrameListener([this](double dt) {
        physics_.step(dt);
        particles_.update(dt);
    });
}

GunSession::~GunSession() {
    unload();
    stage_.clock().removeFrameListener(frameListener_);
}

void GunSession::unload() {
    module_.reset();
    host_.reset();
    gunId_.clear();
}

bool GunSession::load(const std::string& gun_id,
                      const std::vector<std::pair<std::string, host::Value>>& status) {
    if (!layouts::findGun(gun_id)) return false;
    unload();
    catalogue_.gun(gun_id);  // a malformed catalogue stops here, before anything is built
    // What the build hands out and records (the default magazines, a revolver's cylinder, the
    // box's count) lands whole, or not at all.
    store_->transaction([&] {
        host_ = std::make_unique<host::Host>(
            host::EngineServices{stage_, physics_, particles_, audio_, assets_}, catalogue_,
            *store_, options_.init, options_.dev);
        host_->custom.setNotices(options_.notices, &said_);
        for (const auto& [key, value] : status) host_->setGunStatus(key, value);
        module_ = layouts::loadGun(*host_, gun_id);
    });
    gunId_ = gun_id;
    return true;
}

}  // namespace app
