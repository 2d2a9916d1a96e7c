// Where a fitted accessory slot stands: its mount on a rail, read back from the slot group the
// layout filled, and the rail of the gun's parts that carries it.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/actions.hpp"
#include "host/parts.hpp"
#include "tests/gun_fixture.hpp"

namespace gun_test {

// A fitted slot's mount: centred on its sight point, as wide as the item's mount.
struct Mount {
    int slot;
    std::string side;
    double x, y, width;
};

inline std::string sideOf(const std::string& arrow) {
    return arrow == "up" ? "top" : arrow == "down" ? "bottom" : arrow;
}

inline std::vector<Mount> fittedMounts(BuiltGun& g) {
    std::vector<Mount> out;
    auto& h = g.host();
    for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
        const auto* group = h.mountGroup[size_t(n)].get();
        const auto* rec = host::findRecord(group);
        const auto* slot = rec ? rec->as<host::SlotRecord>() : nullptr;
        if (!group->parent() || !slot || !slot->arrow) continue;
        out.push_back({n, sideOf(*slot->arrow), group->x, group->y,
                       host::mountWidthOf(*g.item(slot->parts_id))});
    }
    return out;
}

// The rail a mount stands on: its side, through its sight point; nullopt for the top edge of a
// gun without a top rail.
inline std::optional<host::Rail> railOf(BuiltGun& g, const Mount& m) {
    for (const auto& r : g.host().actions.accessory.rails(""))
        if (r.side == m.side && std::abs(r.y - m.y) < 0.5 && m.x >= r.xStart - 0.5 &&
            m.x <= r.xEnd + 0.5)
            return r;
    return std::nullopt;
}

}  // namespace gun_test
