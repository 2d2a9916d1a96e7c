// The family's module data over the second tuning's.
#include "layouts/families/scaled_mount/scaled_mount.hpp"

namespace layouts {

GunLayout scaledMountLayout(const ScaledMountRifle& g) {
    GunLayout l = secondTuningLayout(g);
    l.family = "scaled_mount";
    // The bipod of its own is built only on a gun that lists it.
    if (g.bipod) l.branches["bipod"] = builtInBipodBranch(*g.bipod);
    std::erase(l.partless, std::string("bipod"));
    return l;
}

}  // namespace layouts
