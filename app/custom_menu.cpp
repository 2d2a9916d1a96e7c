/*
 * Works out the customise screen's choices from the live host and the gun's catalogue, and changes
 * nothing itself. Each list is built afresh from the gun active at the time of the call.
 * partChoices and fittedChoice belong together: the first entry, whose parts_id is null, stands
 * for the default part, and the index returned refers to that same list.
 */
#include "app/custom_menu.hpp"

#include <algorithm>
#include <cctype>

#include "host/catalogue.hpp"
#include "host/host.hpp"

namespace app {

namespace {

std::optional<std::string> defaultPartOf(host::Host& host, const std::string& category) {
    for (const auto& d : host.data.getDefaultParts(host.activeGunID))
        if (d.category == category) return d.parts_id;
    return std::nullopt;
}

}  // namespace

// "accessory2" gives 2; "accessory" alone and "accessoryx" give nullopt. The limit of three digits
// also keeps stoi from overflowing.
std::optional<int> slotOf(const std::string& key) {
    const std::string prefix = "accessory";
    if (key.size() <= prefix.size() || key.rfind(prefix, 0) != 0) return std::nullopt;
    std::string digits = key.substr(prefix.size());
    if (digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        return std::nullopt;
    return std::stoi(digits);
}

std::vector<CustomMarker> customMarkers(host::Host& host) {
    std::vector<CustomMarker> out;
    for (const auto& [key, info] : host.partsInfo) {
        if (!info.is_custom) continue;
        CustomMarker m{key, info.category, std::nullopt, info.name_jp, info.name_en, {}};
        if (info.category == "accessory") m.slot = slotOf(key);
        // The offsets count from the part's anchor point as drawn; a record without a part on
        // stage counts from the screen centre.
        engine::Point base{host.Screen.CENTER_X, host.Screen.CENTER_Y};
        // The part's local origin is its anchor point, so moving or scaling the part carries its
        // marker along. The offset itself is added in content units and is not scaled.
        if (auto* part = host.parts.get(key)) base = part->localToContent({0, 0});
        m.at = {base.x + info.custom_offset_x, base.y + info.custom_offset_y};
        out.push_back(std::move(m));
    }
    return out;
}

std::vector<PartChoice> partChoices(host::Host& host, const std::string& category) {
    std::vector<PartChoice> out;
    std::optional<std::string> builtIn = defaultPartOf(host, category);
    // Without a catalogue record for the default part, the plain "Standard" labels stay.
    const host::ItemRecord* builtInItem = host.data.getItemDetail(host.activeGunID, builtIn);
    PartChoice standard{std::nullopt, "標準", "Standard"};
    if (builtInItem) {
        standard.name_jp = builtInItem->name_jp + " (標準)";
        standard.name_en = builtInItem->name_en + " (standard)";
    }
    out.push_back(standard);
    // The default part is skipped here because the first entry already stands for it. If the gun
    // has no default in this category, builtIn is null, equals no id, and every alternative is
    // listed.
    for (const auto* item : host.data.alternatives(host.activeGunID, category))
        if (item->parts_id != builtIn)
            out.push_back(PartChoice{item->parts_id, item->name_jp, item->name_en});
    return out;
}

size_t fittedChoice(host::Host& host, const std::string& category,
                    const std::vector<PartChoice>& choices) {
    // Nothing customised gives null, which matches the null parts_id of the first entry.
    std::optional<std::string> fitted = host.custom.getCustomizedPartsID(category);
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].parts_id == fitted) return i;
    return 0;  // the default part, fitted by its own id
}

std::vector<std::string> patternChoices(host::Host& host, const std::string& category) {
    std::optional<std::string> fitted = host.custom.getCustomizedPartsID(category);
    // Falls back to the default part, so a category left untouched still offers that part's
    // patterns.
    if (!fitted) fitted = defaultPartOf(host, category);
    const host::ItemRecord* item = host.data.getItemDetail(host.activeGunID, fitted);
    return item ? item->patterns : std::vector<std::string>{};
}

std::vector<AccessoryChoice> accessoryChoices(host::Host& host) {
    // The placement's own answer, so the list offers exactly what it can mount.
    std::vector<AccessoryChoice> out;
    for (const auto* item : host.data.alternatives(host.activeGunID, "accessory")) {
        AccessoryChoice choice{item->parts_id, item->name_jp, item->name_en,
                               host.actions.accessory.arrowsFor(*item, "")};
        if (!choice.arrows.empty()) out.push_back(std::move(choice));
    }
    return out;
}

}  // namespace app
