// ak12: the ak203 without a rear sight of its own (no leaf, no base), no cleaning rod and no
// side rail. Against the template: a hand guard railed on three sides that answers a touch
// with its hint, a lever of four positions with a burst of two between full and single, the
// barrel, hand guard, muzzle and receivers in other places, and a magazine of larger rounds
// standing further back with a gentler curve, its first round and ready point lower.
#include "layouts/guns/ak12.hpp"

#include <algorithm>

#include "layouts/registry.hpp"

namespace layouts {

void largeRoundMagazine(RailedRifle& g, double dx, double dy, double startX, double startY) {
    MagazineSpec& m = g.magazine;
    m.dx = dx;
    m.dy = dy;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = startX;
    c.ammo_start_y = startY;
    c.step_x = -0.7;
    c.add_x1 = -1.1;
    c.add_degree1 = 0.05;
    c.curve_point2 = 25;
    c.add_x2 = -2.3;
    c.add_degree2 = 0;
    c.ammo_width = 69;
    c.ammo_height = 14;
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 42;
    l.screen_offset_y = 0;
    l.medium_insert_y = -38;
    l.slide_insert_y = l.end_insert_y = -25;
}

RailedRifle ak12() {
    RailedRifle g = ak203();
    g.gun_id = "ak12";

    for (const char* gone : {"guide", "siderail", "rearsight_base", "rearsight"}) {
        std::erase(g.createPartsList, gone);
        g.body.erase(gone);
        removeEntry(g.restack, gone);
    }
    std::erase_if(g.transPartsList, [](const TransRow& r) { return r.name == "siderail"; });

    g.barrel.at.dy = -101;
    g.barrel.rails = host::Strings{"bottom,-400,-265,28"};
    g.barrel.info.custom_offset_x = -300;
    g.barrel.info.custom_offset_y = 30;
    g.muzzle.dy = -76;
    g.muzzle.info.custom_offset_y = 40;

    PartSpec& handguard = g.body.at("handguard");
    handguard.at = {-33, -87, std::nullopt};
    handguard.rails = host::Strings{"top,-194,-5,-40", "left,-196,-134,-15", "bottom,-194,-55,42"};
    handguard.touch = "handguard";
    handguard.info->custom_offset_y = 0;

    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {134, -103, std::nullopt};
    upper.rails = host::Strings{"top,-143,112,-24"};
    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {110, -60, std::nullopt};
    lower.info->custom_offset_y = 30;
    g.body.at("grip").info->custom_offset_x = 100;
    g.stockInfo.custom_offset_x = 100;

    // Safe, full, a burst of two and single: the burst stands where single does on the
    // template and takes full's drag; single moves on to -24.
    SelectorSpec& s = g.selector;
    auto& p = s.selector.positions;
    host::SelectorPosition burst = p[1];
    burst.degree = -18;
    burst.fire_num = 2;
    burst.mode = "burst";
    p[2].degree = -24;
    p.insert(p.begin() + 2, burst);
    s.info.custom_offset_y = 20;

    // First round at (72, -57), whatever offsets the stored magazine gives.
    largeRoundMagazine(g, -39, -67, 111, 10);

    // Without the rod the inner receiver follows the magazine; the hand guard and the near wall
    // of the lower receiver come straight after the gas-tube cover, before the lever.
    RestackOrder& o = g.restack;
    removeEntry(o, "handguard");
    removeEntry(o, "receiverlower_near");
    insertAfter(o, "cover", {withLayers("handguard"), withLayers("receiverlower_near")});
    return g;
}

GUNSIM_REGISTER_GUN("ak12", "ak12_series", [] { return railedRifleLayout(ak12()); });

}  // namespace layouts
