// g36: the g36k with the rifle's long fore end. Against g36k: the hand guard further back with
// its own rails and label, a rail under the barrel, the barrel label of the g36c and a muzzle
// label of its own, and a bipod built in under the fore end whose two legs swing out to the
// left, drawn over the hand guard and under the accessories.
#include <algorithm>

#include "layouts/guns/g36k.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// The bipod hangs 573 ahead of the centre; its legs, second sections and spring all turn about
// that one point, folded along the barrel, and unfold to the left to 92 degrees.
BuiltInBipodSpec g36Bipod() {
    BuiltInBipodSpec b;
    b.dx = -573;
    b.dy = -29;
    b.footDx = b.footDy = 0;
    b.footAnchor = b.farFootAnchor = {0.026, 0.57};
    b.foot2AnchorY = b.farFoot2AnchorY = 0.57;
    b.farFoot2AnchorX = 0.026;
    b.footType = "rotation_left";
    b.fold = host::LegFold{0, 92};
    b.extension = host::LegExtension{0.026, 0.026};
    b.spring = host::BipodSpring{0, 0, 1, 1, 1};
    b.springAnchor = {0, 0};
    b.info = partInfo("バイポッド", "Bipod", 50, 30, true);
    return b;
}

}  // namespace

G36Carbine g36() {
    G36Carbine g = g36k();
    g.gun_id = "g36";
    auto& list = g.createPartsList;
    list.insert(std::find(list.begin(), list.end(), "accessory"), "bipod");

    g.barrel.rails = host::Strings{"bottom,-390,-150,14"};
    g.barrel.info.custom_offset_x = -270;
    g.barrel.info.custom_offset_y = 60;
    g.muzzle.info.custom_offset_x = 170;

    // Its label stands at (-285, -58) whatever offsets the fitted hand guard gives.
    PartSpec& handguard = g.body.at("handguard");
    handguard.at = {-135, -68, std::nullopt};
    handguard.rails = host::Strings{"left,-438,-269,11", "bottom,-325,-105,53"};
    handguard.info->custom_offset_y = 10;

    g.bipod = g36Bipod();
    // The bipod's shadow over the stock's, its pieces over the hand guard: the far second
    // section at the back, the spring in front.
    insertAfter(g.restack, "stock_butt_shadow", {raise("bipod_shadow")});
    RestackOrder pieces;
    raiseAll(pieces, {"bipod_foot_far2", "bipod_foot_far", "bipod_foot2", "bipod_foot", "bipod",
                      "bipod_spring"});
    insertAfter(g.restack, "handguard", pieces);
    return g;
}

GUNSIM_REGISTER_GUN("g36", "g36", [] { return g36Layout(g36()); });

}  // namespace layouts
