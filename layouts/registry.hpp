// Every gun the app knows, registered by its gun file under its id and family.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layouts/runtime/gun_layout.hpp"

namespace layouts {

struct RegisteredGun {
    std::string id, family;
    std::function<GunLayout()> layout;
};

// Called from each gun file's one registration line; returns true so it can seed a static.
bool registerGun(const std::string& id, const std::string& family,
                 std::function<GunLayout()> layout);
// By id, in id order.
std::vector<const RegisteredGun*> registeredGuns();
// Null for an id that is not registered (an unknown id never becomes a path).
const RegisteredGun* findGun(const std::string& id);

}  // namespace layouts
