// The gun a fuzz input works, so that one target reaches every registered gun and every family:
// a first line naming a registered gun picks it (the seeds are written so), else the input's
// first byte picks one, and that line or byte is taken off the input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "layouts/registry.hpp"

namespace fuzz {

inline const layouts::RegisteredGun& gunOf(std::string_view& input) {
    if (auto end = input.find('\n'); end != std::string_view::npos && end <= 32)
        if (const auto* gun = layouts::findGun(std::string(input.substr(0, end)))) {
            input.remove_prefix(end + 1);
            return *gun;
        }
    const auto guns = layouts::registeredGuns();
    if (input.empty()) return *guns.front();
    const auto* gun = guns[static_cast<uint8_t>(input.front()) % guns.size()];
    input.remove_prefix(1);
    return *gun;
}

}  // namespace fuzz
