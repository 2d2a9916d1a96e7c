// hm1500tc: hm1500's data with differences: a magazine catch that is a turning image (drawn
// behind the trigger guard), a trigger guard and an accessory mounter moved by their items'
// offsets with their labels kept in place, its own lower receiver and magazine, and one stock
// more ("stock09") that places the bipod.
#include "layouts/guns/hm1500.hpp"
#include "layouts/registry.hpp"

namespace layouts {

BoltActionRifle hm1500tc() {
    BoltActionRifle g = hm1500();
    g.gun_id = "hm1500tc";

    // The catch turns 8 forward to let the magazine go, 12 at most.
    PartSpec turning = partAt("magazinecatch", 154, -32);
    turning.id = "magazinecatch";
    turning.type = "rotate";
    turning.anchor = engine::Point{0.566, 0.483};
    turning.mech = host::MagazineCatch{0, 8, 12};
    turning.touch = "magazinecatch";
    turning.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 30);
    g.magazinecatch = turning;

    g.body["triggerguard"] = movedKeepingLabel(g.body["triggerguard"]);
    g.body["mounter"] = movedKeepingLabel(g.body["mounter"]);
    g.body["receiverlower"].at.dy = -65;

    MagazineSpec& m = g.magazine;
    m.dx = 49;
    m.dy = -92;
    m.mediumDegree = m.slowDegree = 5;
    host::MagazineColumn& c = m.column;
    c.ammo_width = 81;
    c.ammo_height = 12;
    c.ammo_start_x = 49;
    c.ammo_start_y = 8;
    c.step_y = 7.2;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -60, 160, true);
    g.loadmag = aw().loadmag;

    // The catch lies between the mounter and the trigger guard; nothing is raised after the tail.
    g.restack = hm1500Order();
    insertAfter(g.restack, "mounter", {raise("magazinecatch")});
    std::vector<StockTailRow> rows = hm1500StockRows();
    rows.push_back({"stock09", {}, -280, -32});
    g.placementRules.clear();
    stockPlacesBipod(g, rows, {-210, -40}, hm1500BipodPieces());
    return g;
}

GUNSIM_REGISTER_GUN("hm1500tc", "bolt_action", [] { return boltActionLayout(hm1500tc()); });

}  // namespace layouts
