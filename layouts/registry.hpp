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
    // The layout made on the first call and shared by every build of the gun after it: a
    // layout is data that no build changes, and making it (a gun's data over the one it
    // differs from, its family's steps) is a good part of a build with every picture drawn.
    std::shared_ptr<const GunLayout> shared() const;
    mutable std::shared_ptr<const GunLayout> made = nullptr;
};

// Called from each gun file's one registration line; returns true so it can seed a static.
bool registerGun(const std::string& id, const std::string& family,
                 std::function<GunLayout()> layout);
// By id, in id order.
std::vector<const RegisteredGun*> registeredGuns();

// The one registration line of a gun file. Each line seeds a static of its own name, so that
// several gun files compiled as one unit (a unity build) do not clash.
#define GUNSIM_REGISTER_GUN(...) \
    GUNSIM_REGISTER_GUN_AS(GUNSIM_REGISTERED_NAME(__COUNTER__), __VA_ARGS__)
#define GUNSIM_REGISTERED_NAME(n) GUNSIM_REGISTERED_NAME_(n)
#define GUNSIM_REGISTERED_NAME_(n) registered_##n
#define GUNSIM_REGISTER_GUN_AS(name, ...) \
    [[maybe_unused]] static const bool name = ::layouts::registerGun(__VA_ARGS__)
// Null for an id that is not registered (an unknown id never becomes a path).
const RegisteredGun* findGun(const std::string& id);

}  // namespace layouts
