/*
 * Compares the part now recorded for the category with the one asked for and, where they differ,
 * reads the asked item's screw flag for the reason.
 */
#include "host/fit_refusal.hpp"

#include "host/host.hpp"

namespace host {

FitRefusal fitRefusal(const Host& host, const std::string& category, const std::string& asked) {
    auto it = host.customInfo.find(category);
    if (it != host.customInfo.end() && it->second.parts_id == asked) return FitRefusal::None;
    const ItemRecord* item = host.data.getItemDetail(host.activeGunID, asked);
    // An item not found, or one without the flag, counts as Other.
    return item && item->is_screw && *item->is_screw == 1 ? FitRefusal::NeedsThread
                                                          : FitRefusal::Other;
}

}  // namespace host
