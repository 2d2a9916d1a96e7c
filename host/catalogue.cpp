#include "host/catalogue.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

#include "engine/echo.hpp"
#include "engine/file_text.hpp"

namespace host {

namespace {

bool isIdOfAtMost(std::string_view id, std::size_t maxLength) {
    return !id.empty() && id.size() <= maxLength && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Files already parsed in this process, by path, with the text they were parsed from: a
// catalogue made afresh (each session has its own) reads its file as it stands on disk and
// parses it only where the text differs from what was parsed before.
GunCatalogue parsedOnce(const std::string& text, const std::string& file,
                        const std::function<GunCatalogue()>& parse) {
    static std::mutex guard;
    static std::map<std::string, std::pair<std::string, GunCatalogue>> parsed;
    {
        std::lock_guard lock(guard);
        if (auto it = parsed.find(file); it != parsed.end() && it->second.first == text)
            return it->second.second;
    }
    GunCatalogue g = parse();
    std::lock_guard lock(guard);
    parsed.insert_or_assign(file, std::pair{text, g});
    return g;
}

// The id is shown in the message but may be anything a caller passed.
std::string shown(const std::string& id) {
    return engine::quoted(id, '"');
}

}  // namespace

bool isGunId(std::string_view id) {
    return isIdOfAtMost(id, 32);
}
bool isPartsId(std::string_view id) {
    return isIdOfAtMost(id, 64);
}

Catalogue::Catalogue(std::filesystem::path dir) : dir_(std::move(dir)) {}

const GunCatalogue& Catalogue::gun(const std::string& gun_id) {
    if (auto it = loaded_.find(gun_id); it != loaded_.end()) return it->second;
    if (!isGunId(gun_id))
        throw CatalogueError("item catalogue: " + shown(gun_id) +
                             " is not a gun id: expected [a-z0-9_]{1,32}");

    const std::filesystem::path file = dir_ / (gun_id + ".json");
    const engine::FileText read = engine::readFileText(file);
    if (!read.ok()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir_, ec))
            throw CatalogueError("the catalogue folder " + engine::quoted(dir_.string()) +
                                 " is missing: no gun can be loaded");
        throw CatalogueError(file.string() + ": cannot be read: " + read.problem);
    }

    GunCatalogue g =
        parsedOnce(read.text, file.string(), [&] { return parse(read.text, file.string()); });
    // A copied file left with another gun's id would silently show the wrong gun's parts.
    if (g.gun_id != gun_id)
        throw CatalogueError(file.string() + ": /gun_id: " + shown(g.gun_id) +
                             " is not the gun of this file, " + shown(gun_id));
    return loaded_.emplace(gun_id, std::move(g)).first->second;
}

const ItemRecord* Catalogue::getItemDetail(const std::string& gun_id,
                                           const std::optional<std::string>& parts_id) {
    const GunCatalogue& g = gun(gun_id);
    if (!parts_id) return nullptr;
    auto it = g.items.find(*parts_id);
    return it == g.items.end() ? nullptr : &it->second;
}

std::vector<DefaultPart> Catalogue::getDefaultParts(const std::string& gun_id) {
    return gun(gun_id).defaults;
}

bool Catalogue::findGl(const std::string& gun_id) {
    return gun(gun_id).has_gl;
}

std::vector<const ItemRecord*> Catalogue::alternatives(const std::string& gun_id,
                                                       const std::string& category) {
    const GunCatalogue& g = gun(gun_id);
    std::vector<const ItemRecord*> found;
    for (const auto& id : g.itemOrder) {
        const ItemRecord& item = g.items.at(id);
        if (item.category == category) found.push_back(&item);
    }
    return found;
}

}  // namespace host
