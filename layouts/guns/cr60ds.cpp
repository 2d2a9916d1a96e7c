// cr60ds: the long-barrelled member of the internal-hammer revolvers. Against cr200ds most of
// the gun stands 150 further to the rear behind a longer, unthreaded default barrel that pivots
// well ahead of its rear end and carries two accessory rails; the front sight follows the
// fitted barrel's length. It shares cr30ds's heights, labels and speedloader kick.
#include "layouts/families/revolver/revolver.hpp"
#include "layouts/registry.hpp"

namespace layouts {

Revolver cr60ds() {
    Revolver g = cr200ds();
    g.gun_id = "cr60ds";
    twinDifferences(g);

    // The parts that move back with the longer barrel; the firing pin, the mounter and the
    // safety stub stay where cr200ds has them.
    constexpr double back = 150;
    g.barrel.at.dx += back;
    g.barrel.points.insert_x += back;
    g.barrel.points.firepoint_x += back;
    g.cylinder.dx += back;
    g.crane.at.dx += back;
    g.ejectrod.rod.start_x += back;
    g.ejectrod.rod.end_x += back;
    g.trigger.at.dx += back;
    g.trigger.marker.x += back;
    g.hammer.at.dx += back;
    g.magazinecatch.at.dx += back;
    std::get<host::TransferBar>(g.body.at("transfer").mech).start_x += back;
    std::get<host::TransferBar>(g.body.at("transfer").mech).end_x += back;
    for (const char* piece : {"transfer", "hmindicator", "crcocker", "crlock", "rearsight"})
        g.body.at(piece).at.dx += back;
    g.receiverlower.part.at.dx = 176;
    g.body.at("grip").at = {404, 47, std::nullopt};
    // The front sight as built stands for the 6-inch barrel; the restack moves it by barrel.
    g.body.at("frontsight").at.dx = -413;
    g.barrel.marker = {-95, -141, std::nullopt};

    g.barrel.defaultIsScrew = 0;
    g.barrel.rails = host::Strings{"top,-380,-194,-63", "bottom,-565,-360,95"};
    g.barrel.info = partInfo("バレル", "Barrel", -350, 20, true);
    // The front sight stands where each barrel's length needs it; the 6-inch place is also the
    // default barrel's.
    auto sightFor = [](const char* barrel, double x, bool orDefault) {
        BarrelFitRow row;
        row.ids = {barrel};
        row.orNoRecord = orDefault;
        row.frontsightX = x;
        return row;
    };
    g.fixups.byBarrel = {sightFor("barrel01", -413, true), sightFor("barrel02", -312, false),
                         sightFor("barrel03", -222, false), sightFor("barrel04", -413, false)};
    return g;
}

GUNSIM_REGISTER_GUN("cr60ds", "revolver", [] { return revolverLayout(cr60ds()); });

}  // namespace layouts
