// apc9sd: the suppressed model. Against the template: the action and barrel 70 further back,
// the barrel group and its points 5 lower, the suppressed body with its railed handguard, and
// the folding stock 70 further back; the stocks of two lines come over the body.
#include "layouts/families/apc9/apc9.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

Apc9Gun apc9sd() {
    Apc9Gun g = apc9();
    g.gun_id = "apc9sd";
    shiftAction(g, 70);
    // The barrel, its chamber and fire points and the muzzle stand 5 lower; the marker follows.
    g.barrel.at.dy = -97;
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = -97;
    g.muzzle.dy = -97;
    suppressedBody(g, -300, "top,-107,-3,-54", 70);

    g.stock.x = -215;
    g.restackShape.stockOverBodyFor = {"stock03", "stock05"};
    g.offsetRules[0].matches[0].ids.push_back("stock05");
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("apc9sd", "apc9", [] { return apc9Layout(apc9sd()); });

}  // namespace layouts
