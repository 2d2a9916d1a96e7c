// The item catalogue (host service `data`): reads data/catalogue/<gun_id>.json once per gun and
// answers the layouts' look-ups from memory.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/item_record.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

// A missing or malformed catalogue, or a bad gun id; the message names the file and the place.
class CatalogueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The most rounds a magazine or a direct-loaded gun may hold: every round is a part of the gun
// built, and the largest the app ships holds 200.
inline constexpr int kMaxMagazineRounds = 10000;

// Ids that later form file paths: gun ids are [a-z0-9_]{1,32}, part ids and categories
// [a-z0-9_]{1,64}.
bool isGunId(std::string_view id);
bool isPartsId(std::string_view id);

class Catalogue {
  public:
    explicit Catalogue(std::filesystem::path dir);  // the folder holding <gun_id>.json

    // Loads and caches; throws CatalogueError for a missing or malformed file, for a file whose
    // gun_id is not the one asked for, and for an id that is not a gun id (which never forms a
    // path).
    const GunCatalogue& gun(const std::string& gun_id);

    // nil id or an id the gun does not have -> nullptr.
    const ItemRecord* getItemDetail(const std::string& gun_id,
                                    const std::optional<std::string>& parts_id);
    std::vector<DefaultPart> getDefaultParts(const std::string& gun_id);
    bool findGl(const std::string& gun_id);
    // Every item of the category, in file order.
    std::vector<const ItemRecord*> alternatives(const std::string& gun_id,
                                                const std::string& category);

    // Parses text as a catalogue (used by loading and by fuzzing); `name` heads every error.
    static GunCatalogue parse(const std::string& text, const std::string& name);

    const std::filesystem::path& dir() const { return dir_; }

    // How a part is drawn, worked out from a loaded gun's records alone, kept under `key` (which
    // names the gun and everything else it is worked out from) for every later build: a gun's
    // records never change once loaded. Null where none is kept.
    const StandInLook* keptLook(const std::string& key) const {
        auto it = looks_.find(key);
        return it == looks_.end() ? nullptr : &it->second;
    }
    void keepLook(const std::string& key, const StandInLook& look) { looks_.emplace(key, look); }

  private:
    std::filesystem::path dir_;
    std::map<std::string, GunCatalogue> loaded_;
    std::map<std::string, StandInLook> looks_;
};

}  // namespace host
