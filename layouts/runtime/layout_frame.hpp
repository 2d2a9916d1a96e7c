// What every family's layout takes the same way from its gun's data: the gun's id, family and
// lists, the fire point and its flash, the restack and its offset rules, the effects, and (where
// the family's data has them) the cartridge pools, loading positions and placement rules. The
// family then adds its own branches.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/mechanism_specs.hpp"

namespace layouts {

template <class Gun>
GunLayout layoutFrame(const Gun& g, std::string family) {
    GunLayout l;
    l.gun_id = g.gun_id;
    l.family = std::move(family);
    l.createPartsList = g.createPartsList;
    l.soundList = g.soundList;
    l.transPartsList = g.transPartsList;
    l.branches["firepoint"] = firepointBranch();
    l.branches["fireflash"] = fireflashBranch();
    // A family that derives its order from the gun sets it itself.
    if constexpr (requires { g.restack; }) l.restack = g.restack;
    l.offsetRules = g.offsetRules;
    l.effects = g.effects;
    if constexpr (requires { g.cartridges; }) l.cartridges = g.cartridges;
    if constexpr (requires { g.loadmag; }) l.loadmag = g.loadmag;
    if constexpr (requires { g.placementRules; }) l.placementRules = g.placementRules;
    return l;
}

// The categories a member lacks leave its category list and its transparency rows, their
// pattern layers' rows too.
template <class Gun>
void dropCategories(Gun& g, const std::vector<std::string>& categories) {
    auto listed = [&](const std::string& name) {
        return std::find(categories.begin(), categories.end(), name) != categories.end();
    };
    std::erase_if(g.createPartsList, listed);
    std::erase_if(g.transPartsList, [&](const TransRow& row) {
        const auto layer = row.name.rfind("_layer");
        return listed(row.name) ||
               (layer != std::string::npos && listed(row.name.substr(0, layer)));
    });
}

}  // namespace layouts
