// Any bytes as the item catalogue file of a gun (any registered gun: its id on the first line,
// see fuzz_gun.hpp). The reader either turns them down with a CatalogueError naming the place or
// hands back a catalogue; a catalogue it hands back builds the gun, with each of its parts and
// accessories fitted as the customisation screen would, without a crash. Anything else thrown
// is a fault too.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/gun_commands.hpp"
#include "app/gun_session.hpp"
#include "fuzz/fuzz_gun.hpp"
#include "fuzz/fuzz_support.hpp"
#include "host/catalogue.hpp"

namespace {

namespace fs = std::filesystem;

// Fits tried for one input, so that a long catalogue stays a quick one.
constexpr size_t kMaxFits = 48;
// Fuzzed part ids name ever new pictures; the cache is emptied before it grows past this.
constexpr size_t kMaxCachedPictures = 2000;

struct Target {
    fs::path catalogueDir;
    std::unique_ptr<app::GunSession> session;
};

Target& target() {
    static Target t = [] {
        Target made;
        fuzz::headless();
        // The app's data folder, holding only the catalogue under test: every part is a stand-in.
        const fs::path root = fuzz::scratchDir();
        made.catalogueDir = root / "data" / "catalogue";
        fs::create_directories(made.catalogueDir);
        setenv("GUNSIM_DATA_DIR", root.c_str(), 1);
        made.session = std::make_unique<app::GunSession>();
        return made;
    }();
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target& t = target();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string gun = fuzz::gunOf(input).id;
    const std::string text(input);
    host::GunCatalogue parsed;
    try {
        parsed = host::Catalogue::parse(text, gun + ".json");
    } catch (const host::CatalogueError&) {
        return 0;
    }
    for (const auto& id : parsed.itemOrder)
        if (!parsed.items.count(id)) std::abort();  // the order names only items

    // The file as the app finds it, read afresh.
    fuzz::writeFile(t.catalogueDir / (gun + ".json"), reinterpret_cast<const uint8_t*>(text.data()),
                    text.size());
    app::GunSession& s = *t.session;
    s.unload();
    s.catalogue() = host::Catalogue(t.catalogueDir);
    s.store().resetCustomisation(gun);
    if (s.assets().cachedCount() > kMaxCachedPictures) s.assets().clear();
    try {
        if (!s.load(gun)) std::abort();
    } catch (const host::CatalogueError&) {
        return 0;  // another gun's id
    }
    size_t fits = 0;
    for (const auto& id : parsed.itemOrder) {
        if (fits == kMaxFits) break;
        const host::ItemRecord& item = parsed.items.at(id);
        const bool accessory = item.category == "accessory";
        const std::optional<int> slot = accessory ? std::optional<int>(1) : std::nullopt;
        // Only what the customisation screen offers: a category the gun has, a part of it.
        if (!app::checkPartChoice(s, gun, item.category, slot, id).empty()) continue;
        ++fits;
        if (accessory)
            s.host()->custom.fitAccessory(1, id);
        else
            s.host()->custom.fit(item.category, id);
    }
    s.advance(100);
    return 0;
}
