#include "app/part_name.hpp"

#include "host/catalogue.hpp"
#include "host/host.hpp"
#include "host/item_record.hpp"

namespace app {

std::optional<std::pair<std::string, std::string>> shownPartName(host::Host& host,
                                                                 const std::string& category,
                                                                 const host::PartInfo& info) {
    std::optional<std::string> fitted;
    if (auto it = host.customInfo.find(category); it != host.customInfo.end())
        fitted = it->second.parts_id;
    if (const host::ItemRecord* item = host.data.getItemDetail(host.activeGunID, fitted))
        if (!item->name_en.empty()) return std::pair{item->name_jp, item->name_en};
    for (const host::ItemRecord* other : host.data.alternatives(host.activeGunID, category))
        if (other->name_en == info.name_en) return std::nullopt;
    return std::pair{info.name_jp, info.name_en};
}

std::string tappedPart(host::Host& host, const std::string& category) {
    if (category != "muzzle") return category;
    const auto info = host.partsInfo.find(category);
    if (info == host.partsInfo.end() || shownPartName(host, category, info->second))
        return category;
    return host.partsInfo.count("barrel") ? "barrel" : category;
}

}  // namespace app
