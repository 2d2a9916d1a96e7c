/*
 * Runs the piece builders over one GalilRifle to make the template, and extends the shared rifle
 * frame's layout with the bipod and, where the gun has one, the handle.
 */
#include "layouts/families/galil/galil.hpp"

#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

GalilRifle galilar() {
    GalilRifle g;
    g.gun_id = "galilar";
    galilLists(g);
    galilBolt(g);
    galilFireControls(g);
    galilMagazine(g);
    galilBarrel(g);
    galilBody(g);
    galilStock(g);
    galilBipod(g);
    g.accessory.mountCategory = "mounter";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
    g.restack = galilRestack();
    return g;
}

GunLayout galilLayout(const GalilRifle& g) {
    GunLayout l = rifleFrameLayout(g, "galil");
    // Set without a test, because the bipod is held by value and cannot be absent, unlike the
    // handle.
    l.branches["bipod"] = builtInBipodBranch(g.bipod);
    if (!g.handle.empty())
        l.branches["handle"] = [pieces = g.handle](Build& b, host::Request& r) {
            for (const PartSpec& piece : pieces) buildPart(b, r, piece);
        };
    return l;
}

}  // namespace layouts
