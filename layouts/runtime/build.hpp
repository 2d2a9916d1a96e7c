// What a branch works with: the host, the gun's data and the module's default parts list.
#pragma once

#include <vector>

#include "engine/assets.hpp"
#include "host/catalogue.hpp"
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

// The item record of the part fitted in `category`, or null: no part, the default part, or an
// id the catalogue does not know.
const host::ItemRecord* fittedItem(Build& b, const std::string& category);

// Where an object stands, carried from its group's coordinates into `target`'s.
inline engine::Point pointIn(const engine::DisplayObject& object, const engine::Group& target) {
    engine::Point content = object.parent() ? object.parent()->localToContent({object.x, object.y})
                                            : engine::Point{object.x, object.y};
    return target.contentToLocal(content);
}

}  // namespace layouts
