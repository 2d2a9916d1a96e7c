/*
 * Extends the shared rifle frame's layout with a bipod branch and, where the gun's data sets them,
 * a catch touch area and a carrying handle.
 */
#include "layouts/families/battle_rifle/battle_rifle.hpp"

#include "layouts/runtime/mechanism_specs.hpp"

namespace layouts {

GunLayout battleRifleLayout(const BattleRifle& g) {
    GunLayout l = rifleFrameLayout(g, "battle_rifle");
    // Has to follow the frame call: assigning by key replaces any catch branch already there, and
    // an unset spec leaves it as it was.
    if (g.magazinecatchTouch)
        l.branches["magazinecatch"] =
            withTouchArea(partBranch(g.magazinecatch), *g.magazinecatchTouch);
    l.branches["bipod"] = builtInBipodBranch(g.bipod);
    if (g.handle) l.branches["handle"] = carryingHandleBranch(*g.handle);
    return l;
}

}  // namespace layouts
