// ar10sud: ar10por's data with no bipod of its own and a plain handle fixed where ar10por's
// swings; its own barrel, muzzle and fore end (a bottom rail that stays where it is drawn, the
// front sight and the rail under the hand guard), a larger round image and a stock one taller.
#include "layouts/families/scaled_mount/scaled_mount.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

namespace {

void ar10sudLists(ScaledMountRifle& g) {
    dropCategories(g, {"bipod"});
    g.bipod.reset();
}

void ar10sudAction(ScaledMountRifle& g) {
    // The same handle place, a single image.
    const host::PartInfo label = *g.cockhandle.info;
    g.cockhandle = fixedChargingHandle(0, -41, false);
    g.cockhandle.anchor = engine::Point{2, 0.5};
    g.cockhandle.info = label;

    BarrelSpec& b = g.barrel;
    b.at.dy = -50;
    b.points.firepoint_trim_suppress_y = -2;
    b.info.is_custom = true;
    // The muzzle on the chamber's line, moved along it by its device alone.
    g.muzzle.dy = -54;
    g.muzzle.readOffsetY = false;
    g.muzzle.info.custom_offset_x = 30;
}

void ar10sudBody(ScaledMountRifle& g) {
    g.body.at("handguard").at = {35, -55, std::nullopt};
    g.body.at("frontsight").at = {-412, -88, std::nullopt};
    PartSpec& bottom = g.body.at("bottomrail");
    bottom.at = {-320, -25, std::nullopt};
    bottom.itemOffsetX = bottom.itemOffsetY = false;
    g.body.at("swivel").at = {-373, -54, std::nullopt};
    g.magazine.column.ammo_width = 80;
    g.magazine.column.ammo_height = 12;
    g.stock.y = 5;
    g.stock.stock_sprite_height = 164;
}

// ar10por's order without the bipod; the front sight and the bottom rail under the hand guard.
RestackOrder ar10sudRestack() {
    RestackOrder o = ar10porRestack();
    for (const char* name :
         {"bipod_shadow", "bipod_foot_far2", "bipod_foot_far", "bipod", "bipod_foot2", "bipod_foot",
          "bipod_spring", "frontsight", "bottomrail"})
        removeEntry(o, name);
    insertAfter(o, "stock_lever", {raise("frontsight"), raise("bottomrail")});
    return o;
}

}  // namespace

ScaledMountRifle ar10sud() {
    ScaledMountRifle g = ar10por();
    g.gun_id = "ar10sud";
    ar10sudLists(g);
    ar10sudAction(g);
    ar10sudBody(g);
    g.restack = ar10sudRestack();
    return g;
}

GUNSIM_REGISTER_GUN("ar10sud", "scaled_mount", [] { return scaledMountLayout(ar10sud()); });

}  // namespace layouts
