/*
 * Describes a rifle as plain data and passes it to the shared rifle frame to become a layout.
 * ak47() fills the record group by group, from the part lists through bolt, lockwork, magazine,
 * body and stock to the effects and loading view. laterRifle() starts from that finished record
 * and changes only what differs, so an edit to ak47() reaches it too unless the same field is
 * overwritten there. rotatingBoltLayout() then takes whichever record it is given. In the places,
 * a smaller x is nearer the muzzle and a smaller y is higher.
 */
#include "layouts/families/rotating_bolt/rotating_bolt.hpp"

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/leaf_rear_sight.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/sound_list.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

// Starts from partAt() and sets the three fields the body parts vary in. Passing {} for the last
// argument leaves the part without an info record, as the inner receiver and the rear sight's base
// do. Anchors, touch names and item offsets are set by the caller on the returned copy.
PartSpec bodyPart(const char* category, double dx, double dy, Finish finish, bool patterns,
                  std::optional<host::PartInfo> i) {
    PartSpec s = partAt(category, dx, dy);
    s.finish = finish;
    s.patterns = patterns;
    s.info = i;
    return s;
}

// Gives each stop of the lever the same pair of true flags, so the table of stops below states
// only what varies between them.
host::SelectorPosition leverPosition(double degree, bool safe, int fireNum,
                                     std::optional<std::string> mode, bool moveBoth) {
    return selectorStop(degree, safe, fireNum, std::move(mode), {true, true}, moveBoth);
}

RotatingBoltRifle ak47() {
    RotatingBoltRifle g;
    g.gun_id = "ak47";
    // Each category put into g.body below is named here too; a new body category needs both
    // entries.
    g.createPartsList = {"bolt",           "barrel",        "handguard",     "magwell",
                         "muzzle",         "hammer",        "trigger",       "mounter",
                         "cover",          "receiverupper", "receiverlower", "receiverinner",
                         "cocker",         "cockhandle",    "magazinecatch", "boltstop",
                         "selector",       "grip",          "magazine",      "frontsight",
                         "rearsight_base", "rearsight",     "stock",         "accessory",
                         "firepoint",      "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3}, {"magwell", 0.3},
                        {"cover", 0.4},         {"mounter", 0.4},   {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"stock", 0.5},     {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "cover", "magwell", "stock", "muzzle"});

    // The bolt travels 130 behind its closed place; every stop is a distance along it.
    g.bolt = partAt("bolt", 37, -70);
    g.bolt.id = "bolt";
    g.bolt.mech = rotatingRifleBolt(66);

    g.barrel.at = {-12, -82, std::nullopt};
    g.barrel.points.insert_x = -50;
    g.barrel.points.insert_y = -67;
    g.barrel.points.firepoint_x = -480;
    g.barrel.points.firepoint_y = -66;
    g.barrel.points.firepoint_trim_x = 140;
    g.barrel.points.firepoint_trim_suppress_x = 5;
    g.barrel.points.firepoint_trim_suppress_y = -5;
    g.barrel.points.firepoint_move_width = 10;
    g.barrel.points.fire_scale = 1.4;
    g.barrel.points.fire_suppress_scale = 0.2;
    g.barrel.markerDx = -12;
    g.barrel.info = partInfo("バレル", "Barrel", -350, 30, true);

    g.hammer = rifleHammer(90, -46);

    g.trigger.at = {157, 5, std::nullopt};
    // The marker stands 18 ahead of the trigger's place and 49 above it (157 - 139 and 5 + 44), so
    // moving the trigger means moving both.
    g.trigger.marker = {139, -44};
    g.trigger.group = rifleTriggerGroup();
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 0, false, -30, -20);

    g.cocker = {16, 5, 16, 5, {1, 1}, {true, false}, std::nullopt, "cocker"};

    g.cockhandle = fixedChargingHandle(-82, -15, true);

    g.magazinecatch = turningMagazineCatch(76, -15);

    // No hold-open lever: an invisible stand-in that still carries the stop's fields.
    g.boltstop = unseenStop(-7, true);
    g.boltstop.info = partInfo("ボルトストップ", "Bolt stop", 0, 0, false);

    g.selector.anchor = {0.9, 0.62};
    g.selector.at = {174, -64, std::nullopt};
    g.selector.selector.move_speed = 0.9;
    // The stops are listed in the order the lever passes them, with the angle falling from 0 to
    // -21: full comes straight after safe, and single is last. The last stop alone sets move_both.
    g.selector.selector.positions = {leverPosition(0, true, 0, std::nullopt, false),
                                     leverPosition(-12, false, 999, "full", false),
                                     leverPosition(-21, false, 1, "single", true)};
    g.selector.info = partInfo("セレクター", "Selector", 0, 0, false, -50, 0);

    g.muzzle.dy = -65;
    g.muzzle.info = partInfo("マズル", "Muzzle", -20, 40, true);

    MagazineSpec& m = g.magazine;
    m.dx = -150;
    m.dy = -75;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_start_x = 25;
    c.ammo_start_y = -60;
    c.ammo_ready_degree = 4;
    c.step_x = -0.9;
    c.step_y = 6;
    c.step_degree = 1.7;
    c.step_double_per = 2.6;
    // The column bends at two points, each with its own x, y and degree values. The second shifts
    // about twice as far in x as the first (-5.7 against -2.8) but has no turn of its own.
    c.curve_point1 = 11;
    c.add_x1 = -2.8;
    c.add_y1 = 1;
    c.add_degree1 = 0.05;
    c.curve_point2 = 21;
    c.add_x2 = -5.7;
    c.add_y2 = 1;
    c.add_degree2 = 0;
    rotatingRifleMagazineSway(c);
    // Set after the sway call, so these two sizes stand whatever that call writes to the column.
    c.ammo_width = 74;
    c.ammo_height = 13;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 100, 200, true);

    // The accessory is tied to the cover, not to the separate mounter part that the body also has.
    g.accessory.mountCategory = "cover";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);

    // Parts that need more than bodyPart() sets are built as named locals first. The table below
    // copies them, so a change made to a local after g.body is filled would not reach the gun.
    PartSpec handguard = bodyPart("handguard", -53, -60, Finish::OptionThenShadow, true,
                                  partInfo("ハンドガード", "Handguard", -150, 40, true));
    handguard.anchor = engine::Point{1, 0.5};
    handguard.touch = "handguard";
    PartSpec magwell = bodyPart("magwell", 30, -7, Finish::ShadowOnly, true,
                                partInfo("マガジンウェル", "Magazine well", -30, 40, true));
    magwell.itemOffsetX = magwell.itemOffsetY = true;
    PartSpec mounter =
        bodyPart("mounter", 90, -73, Finish::ShadowThenOption, false,
                 partInfo("アクセサリーマウンター", "Accessory mounter", -90, -120, true));
    mounter.itemOffsetX = mounter.itemOffsetY = true;
    PartSpec grip = bodyPart("grip", 154, -28, Finish::ShadowOnly, true,
                             partInfo("グリップ", "Grip", 80, 10, true));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    PartSpec frontsight = bodyPart("frontsight", -517, -90, Finish::ShadowOnly, false,
                                   partInfo("フロントサイト", "Front sight", 20, -50, true));
    frontsight.anchor = engine::Point{0, 0.5};
    frontsight.touch = "frontsight";
    PartSpec rearsightBase = bodyPart("rearsight_base", -93, -127, Finish::Neither, false, {});
    rearsightBase.anchor = engine::Point{0.08, 0.6};
    // The stepped rear sight starts at step 1 and steps towards the muzzle.
    PartSpec rearsight =
        leafRearSight(-53, -135, 22, 15, -0.55, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -2, -2});
    // The upper and inner receiver share the place 87, -98; move one and the other has to follow
    // to stay aligned.
    g.body = {
        {"handguard", handguard},
        {"magwell", magwell},
        {"receiverupper",
         bodyPart("receiverupper", 87, -98, Finish::ShadowThenOption, true,
                  partInfo("アッパーレシーバー", "Upper receiver", 70, -50, true))},
        {"receiverinner", bodyPart("receiverinner", 87, -98, Finish::Neither, false, {})},
        {"receiverlower", bodyPart("receiverlower", 60, -62, Finish::ShadowOnly, true,
                                   partInfo("ロワーレシーバー", "Lower receiver", 40, 30, true))},
        {"cover", bodyPart("cover", -205, -106, Finish::ShadowThenOption, true,
                           partInfo("ガスチューブカバー", "Gastube cover", 0, -50, true))},
        {"mounter", mounter},
        {"grip", grip},
        {"frontsight", frontsight},
        {"rearsight_base", rearsightBase},
        {"rearsight", rearsight},
    };

    host::StockParams& s = g.stock;
    s.type = "fixed";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 204;
    s.y = 2;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 342;
    s.stock_sprite_height = 161;
    s.stock_shadow_sprite_width = 195;
    s.stock_shadow_sprite_height = 105;
    g.stockInfo = partInfo("バットストック", "Butt stock", 200, -60, true);

    g.restack = rotatingBoltRestack({});
    // The first pair repeats the mounter's label place from its partInfo above, so the two are
    // changed together. With "mounter02" or "mounter03" fitted the label stands 50 lower, at -70
    // instead of -120.
    g.offsetRules = {{"mounter", -90, -120, {{{"mounter02", "mounter03"}, -90, -70}}, true}};

    Effects& e = g.effects;
    // This assignment replaces the whole effects record, so the layers have to be set after it or
    // they would be lost.
    e = gunEffects("PropertiesFireNormalRight", "Properties1Right");
    e.caseSmokeLayer = "gunNear";
    e.caseLayer = "gunNear";

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.screen_offset_x = 42;
    // The insert heights go from -65 to -38 and then to -33: a long move of 27, then a short one
    // of 5. Slide and end are equal, so no height is left to cover between them.
    l.start_insert_y = -65;
    l.medium_insert_y = -38;
    l.slide_insert_y = -33;
    l.end_insert_y = -33;
    l.ammo_height = 20;
    l.step_x = 2.7;
    l.follower_offset_x = 7;
    l.follower_offset_y = 14;
    l.follower_offset_first_x = 7;
    l.follower_offset_first_y = 14;
    l.step_double_per = 1.2;
    return g;
}

// Copies the ak47() record and applies its differences on top; whatever is not touched here stays
// as it is there.
RotatingBoltRifle laterRifle() {
    RotatingBoltRifle g = ak47();
    // Turns on both item offsets, which ak47() sets for the magazine well and mounter. at() throws
    // if a category is missing, so dropping either part from the ak47() body breaks this loop.
    for (const char* c : {"handguard", "cover"})
        g.body.at(c).itemOffsetX = g.body.at(c).itemOffsetY = true;
    RestackShape shape;
    shape.stock = RestackShape::StockBlock::AfterFlash;
    shape.stockClosed = shape.selectorAfterHandguard = true;
    // Replaces the order taken over from ak47() as a whole; the offset rules below are appended
    // instead, so the mounter's rule stays in force.
    g.restack = rotatingBoltRestack(shape);
    // Both new rules give x alone and leave y unset. Their base values, 200 and -150, match the
    // label places in ak47(). "stock02" puts its label 250 further back, and "handguard03" puts
    // its own 150 nearer the muzzle.
    g.offsetRules.push_back({"stock", 200, std::nullopt, {{{"stock02"}, 450, std::nullopt}}});
    g.offsetRules.push_back(
        {"handguard", -150, std::nullopt, {{{"handguard03"}, -300, std::nullopt}}});
    // The grenade round is one still frame, and its spent case is not drawn.
    g.cartridges.glAmmo = {128, 48, 1, 1000};
    g.cartridges.glAmmoBlank = {1, 1, 1, 1000};
    return g;
}

// The family adds no branches of its own to what the shared frame returns.
GunLayout rotatingBoltLayout(const RotatingBoltRifle& g) {
    return rifleFrameLayout(g, "rotating_bolt");
}

}  // namespace layouts
