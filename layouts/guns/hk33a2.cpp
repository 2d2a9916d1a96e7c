// hk33a2: the small-calibre rifle of the roller-delayed family. Against the template: a shorter
// bolt stroke with the handle nearer and on a square frame, the cocker group standing on the
// bolt, a lever turning through negative angles, a shorter catch throw, a smaller round in a
// curved magazine that bends from its 10th and 18th rounds and swings away as it drops, a bipod
// further forward folding the other way with a still spring, the grip hung from the screen
// centre, and the far legs, mounter and bipod restacked.
#include <algorithm>

#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

void hk33a2Operating(RollerDelayedRifle& g) {
    g.bolt.at = {-110, -102, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 123;
    t.stop_x = 120;
    t.insert_x = 90;

    // The cocker group stands on the bolt itself, on the engine's centre anchor.
    g.cocker.groupOffsetX = g.cocker.groupOffsetY = 0;
    g.cocker.groupAnchor = {0.5, 0.5};
    g.cockhandle.at = {-156, -17, "bolt"};
    g.cockhandle.sprite = frameStrip(90, 90, 1, 10, "swing", 100);

    // The trigger's larger area and its marker keep their distances from the trigger.
    g.trigger.at = {127, 10, std::nullopt};
    g.trigger.marker = {126, -34};

    SelectorSpec& s = g.selector;
    s.anchor = {0.45, 0.26};
    s.at = {145, -40, std::nullopt};
    auto& p = s.selector.positions;
    p[0].degree = -116;
    p[1].degree = -75;
    p[2].degree = 0;
    p[1].is_x_reverse = p[2].is_x_reverse = true;

    g.magazinecatch.at = {57, -19, std::nullopt};
    auto& c = std::get<host::MagazineCatch>(g.magazinecatch.mech);
    c.release_degree = 15;
    c.end_degree = 23;
}

void hk33a2Magazine(RollerDelayedRifle& g) {
    // Hung by its rear top corner; round 1 lies ahead of that corner.
    MagazineSpec& m = g.magazine;
    m.anchor = {1, 0};
    m.dx = 51;
    m.dy = -76;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = -38;
    c.ammo_start_y = 10;
    c.ammo_width = 66;
    c.ammo_height = 10;
    c.step_x = -0.25;
    c.step_degree = 0.1;
    c.step_double_per = 2;
    c.curve_point1 = 10;
    c.add_x1 = -0.75;
    c.add_y1 = 0.6;
    c.add_degree1 = 0.8;
    c.curve_point2 = 18;
    c.add_x2 = -1.4;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.6;
    // Dropped, it falls straight and swings to 60 degrees on the way out.
    m.mediumDegree = 0;
    m.endDegree = 60;
    m.slowPer = 0.99;
    m.slowDegree = 5;
    m.info.custom_offset_x = -60;
    m.info.custom_offset_y = 140;
    g.loadmag.screen_offset_x = -38;
}

void hk33a2Furniture(RollerDelayedRifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-39, -88, std::nullopt};
    b.points.insert_y = -88;
    b.points.firepoint_y = -88;
    b.points.firepoint_trim_x = -40;
    b.points.firepoint_trim_suppress_x = 30;
    b.points.fire_scale = 0.8;
    b.info.custom_offset_x = -330;
    g.muzzle.dy = -88;
    g.muzzle.info.custom_offset_x = -60;

    struct Place {
        const char* category;
        double dx, dy;
    };
    for (const Place& p :
         {Place{"receiverupper", 81, -83}, Place{"receiverinner", -233, -112},
          Place{"handguard", -189, -81}, Place{"cockingtube", -233, -112},
          Place{"mounter", 62, -135}, Place{"receiverlower", 148, 15},
          Place{"frontsight", -376, -120}, Place{"takedownlever", 46, -40}, Place{"grip", 0, 0}})
        g.body.at(p.category).at = {p.dx, p.dy, std::nullopt};
    g.body.at("handguard").info->custom_offset_x = 40;
    g.body.at("grip").info = partInfo("グリップ", "Grip", 0, 0, false);

    host::StockParams& s = g.stock;
    s.x = 197;
    s.y = -48;
    s.stock_sprite_width = 358;
    s.stock_sprite_height = 183;
    s.stock_shadow_sprite_width = 203;
    s.stock_shadow_sprite_height = 118;
}

// Further forward; the legs fold the other way about their front ends, and the spring behind
// them neither turns nor stretches.
void hk33a2Bipod(RollerDelayedRifle& g) {
    BuiltInBipodSpec& b = g.bipod;
    b.dx = -358;
    b.dy = -70;
    b.footDx = 0;
    b.footDy = 2;
    b.footAnchor = b.farFootAnchor = {0.04, 0.6};
    b.foot2AnchorY = 0.6;
    b.farFoot2AnchorX = 0.04;
    b.farFoot2AnchorY = 0.6;
    b.footType = "rotation_left";
    b.fold = {1.5, 90};
    b.extension = {0.04, 0.04};
    b.spring = {0, 0, 1, 1, 1};
    b.springAnchor = {0, 0};
    // At (CX + 14, CY - 3).
    b.springFromBody = engine::Point{14 - b.dx, -3 - b.dy};
    b.info = partInfo("バイポッド", "Bipod", 70, 60, true);
}

// The far legs go behind the magazine, the mounter under the receivers, and the bipod with its
// near legs and spring over the hand guard.
void hk33a2Restack(RollerDelayedRifle& g) {
    RestackOrder& o = g.restack;
    for (const char* n : {"bipod_foot_far2", "bipod_foot_far", "bipod_foot2", "bipod_foot", "bipod",
                          "bipod_spring", "mounter"})
        removeEntry(o, n);
    auto rounds = std::find_if(o.begin(), o.end(), [](const RestackEntry& e) {
        return e.kind == RestackEntry::Kind::RemoveRounds;
    });
    o.insert(std::next(rounds), {raise("bipod_foot_far2"), raise("bipod_foot_far")});
    insertAfter(o, "magazinecatch", {raise("mounter")});
    insertAfter(o, "handguard",
                {raise("bipod"), raise("bipod_foot2"), raise("bipod_foot"), raise("bipod_spring")});
}

}  // namespace

RollerDelayedRifle hk33a2() {
    RollerDelayedRifle g = g3a3();
    g.gun_id = "hk33a2";
    hk33a2Operating(g);
    hk33a2Magazine(g);
    hk33a2Furniture(g);
    hk33a2Bipod(g);
    hk33a2Restack(g);
    return g;
}

GUNSIM_REGISTER_GUN("hk33a2", "roller_delayed", [] { return rollerDelayedLayout(hk33a2()); });

}  // namespace layouts
