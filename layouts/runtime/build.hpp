// What a branch works with: the host, the gun's data and the module's default parts list.
#pragma once

#include <vector>

#include "host/catalogue.hpp"
#include "engine/assets.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace layouts {

struct GunLayout;

struct Build {
    host::Host& host;
    const GunLayout& gun;
    const std::vector<host::DefaultPart>& defaults;

    double cx() const { return host.Screen.CENTER_X; }
    double cy() const { return host.Screen.CENTER_Y; }
    // The fitted item's record, or null (also for the default part).
    const host::ItemRecord* item(const std::optional<std::string>& parts_id) const {
        return host.data.getItemDetail(host.activeGunID, parts_id);
    }
    engine::Group& container(const std::string& name) const;
};

}  // namespace layouts
