/*
 * Works out the name under which a gun part is shown or tapped, from the host's customisation, its
 * part records and the catalogue. partRecord supplies a record, shownPartName turns a record into
 * a name pair, and tappedPart uses the missing name of a muzzle to choose the barrel.
 */
#include "app/part_name.hpp"

#include "engine/display_object.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"
#include "host/item_record.hpp"

namespace app {

std::optional<std::pair<std::string, std::string>> shownPartName(host::Host& host,
                                                                 const std::string& category,
                                                                 const host::PartInfo& info) {
    // Stays empty when the category has no customisation entry; the catalogue is asked all the
    // same.
    std::optional<std::string> fitted;
    if (auto it = host.customInfo.find(category); it != host.customInfo.end())
        fitted = it->second.parts_id;
    if (const host::ItemRecord* item = host.data.getItemDetail(host.activeGunID, fitted))
        if (!item->name_en.empty()) return std::pair{item->name_jp, item->name_en};
    // Also reached when the fitted item has an empty English name. Only the English names are
    // compared.
    for (const host::ItemRecord* other : host.data.alternatives(host.activeGunID, category))
        if (other->name_en == info.name_en) return std::nullopt;
    return std::pair{info.name_jp, info.name_en};
}

std::optional<host::PartInfo> partRecord(const host::Host& host, const std::string& category) {
    if (auto it = host.partsInfo.find(category); it != host.partsInfo.end()) return it->second;
    // A part that works under the finger answers by working; only a still one needs a name.
    const engine::DisplayObject* part = host.parts.get(category);
    if (!part || part->onTouch) return std::nullopt;
    const host::GunCatalogue& gun = host.data.gun(host.activeGunID);
    const auto en = gun.categoryNames_en.find(category);
    const auto jp = gun.categoryNames_jp.find(category);
    // One language alone is not enough for a record.
    if (en == gun.categoryNames_en.end() || jp == gun.categoryNames_jp.end()) return std::nullopt;
    host::PartInfo info;
    info.category = category;
    info.name_jp = jp->second;
    info.name_en = en->second;
    return info;
}

std::string tappedPart(host::Host& host, const std::string& category) {
    if (category != "muzzle") return category;
    const auto info = host.partsInfo.find(category);
    // Without a record there is nothing to give shownPartName, so the muzzle keeps its own name.
    if (info == host.partsInfo.end() || shownPartName(host, category, info->second))
        return category;
    return host.partsInfo.count("barrel") ? "barrel" : category;
}

}  // namespace app
