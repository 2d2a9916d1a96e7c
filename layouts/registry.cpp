#include "layouts/registry.hpp"

#include <map>

namespace layouts {

namespace {
// Function-local so registration from other files' static initialisers finds it made.
std::map<std::string, RegisteredGun>& table() {
    static std::map<std::string, RegisteredGun> guns;
    return guns;
}
}  // namespace

bool registerGun(const std::string& id, const std::string& family,
                 std::function<GunLayout()> layout) {
    table()[id] = RegisteredGun{id, family, std::move(layout)};
    return true;
}

std::vector<const RegisteredGun*> registeredGuns() {
    std::vector<const RegisteredGun*> out;
    for (auto& [id, g] : table()) out.push_back(&g);
    return out;
}

const RegisteredGun* findGun(const std::string& id) {
    auto it = table().find(id);
    return it == table().end() ? nullptr : &it->second;
}

}  // namespace layouts
