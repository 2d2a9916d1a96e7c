/*
 * Keeps the guns in one map by id, filled by static initialisers, and makes a gun's layout only
 * when it is first asked for.
 */
#include "layouts/registry.hpp"

#include <map>
#include <mutex>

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
    // A repeated id overwrites the entry in place, dropping any layout already made.
    table()[id] = RegisteredGun{id, family, std::move(layout)};
    return true;
}

std::vector<const RegisteredGun*> registeredGuns() {
    std::vector<const RegisteredGun*> out;
    // Map nodes don't move, so these pointers outlast later registrations.
    for (auto& [id, g] : table()) out.push_back(&g);
    return out;
}

std::shared_ptr<const GunLayout> RegisteredGun::shared() const {
    static std::mutex making;
    // One lock serves every gun and is held while layout() runs, so a layout function must not
    // call shared().
    const std::lock_guard<std::mutex> lock(making);
    if (!made) made = std::make_shared<const GunLayout>(layout());
    return made;
}

const RegisteredGun* findGun(const std::string& id) {
    auto it = table().find(id);
    return it == table().end() ? nullptr : &it->second;
}

}  // namespace layouts
