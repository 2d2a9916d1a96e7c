/*
 * Sets the numbers, labels and touch names of one belt-fed gun and turns them into the layout the
 * host builds it from. fnmag() makes a fresh FnmagGun and passes it by reference through the
 * frame, stock, controls and effects helpers, which write to separate members, then adds the belt
 * and the feed cover. fnmagLayout() reads the finished value without changing it: it files
 * branches by category, then sets the drawing order and the mechanism.
 */
#include "host/actions/fnmag/fnmag_mechanism.hpp"
#include "layouts/families/fnmag/fnmag.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/near_image.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/push_controls.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/sound_list.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

namespace {

// The bolt runs 140 back; the belt is drawn in over its last 7 and the link leaves 25 behind
// and 22 above it. The case leaves through the port beside the chamber, as every gun's does,
// not from over the barrel ahead of it.
host::BoltTravel fnmagBoltTravel() {
    // Starts from the shared self-loading rifle preset, so a field not set below keeps the
    // preset's value. Along the 140 of travel the marks come in the order sound 50, extract 130,
    // insert 133, stop 138, end 140; insert_x is 140 less the 7 over which the belt is drawn in.
    host::BoltTravel t = selfLoadingRifleBolt();
    t.end_x = 140;
    t.stop_x = 138;
    t.sound_x = 50;
    t.insert_x = 133;
    t.extract_x = 130;
    t.cock_end_x = 140;
    t.rotate_start_x = 0;
    t.rotate_end_x = 35;
    t.extract_x_offset = 0;
    t.beltlink_x_offset = 25;
    t.beltlink_y_offset = -22;
    t.move_extract_time = 70;
    t.move_extract_offset_y = 3;
    t.close_speed = 60;
    t.is_cocking_ready_degree = -0.5;
    t.physics_force_y = -10;
    t.is_locked_cockhandle = false;
    return t;
}

// Where a spec names another part in from, its offsets count from that part: the barrel stands at
// (-21, -76), so the heat shield's (-225, 0) comes to (-246, -76) from the screen centre.
void fnmagFrame(FnmagGun& g) {
    g.bolt = partAt("bolt", -57, -58);
    g.bolt.id = "bolt";
    g.bolt.mech = fnmagBoltTravel();

    BarrelSpec& barrel = g.barrel;
    // An anchor x of 1 is the image's right edge, the breech end, so the barrel reaches left from
    // x -21. markerDx below repeats that -21; move the two together or the marker leaves the
    // breech.
    barrel.anchor = {1, 0.5};
    barrel.at = {-21, -76, std::nullopt};
    host::BarrelPoints& p = barrel.points;
    p.insert_x = 30;
    p.insert_y = -74;
    p.firepoint_x = -320;
    p.firepoint_y = -74;
    p.firepoint_trim_x = 100;
    p.firepoint_trim_y = -5;
    p.firepoint_trim_suppress_x = 25;
    p.firepoint_trim_suppress_y = -1;
    p.firepoint_move_width = 10;
    p.fire_scale = 1;
    p.fire_suppress_scale = 0.2;
    // The marker stands at the barrel's own place, the breech end on its axis.
    barrel.markerDx = -21;
    barrel.markerSize = 20;
    barrel.info = partInfo("バレルアッセンブリ", "Barrel ASSY", -320, -30, true);

    g.gastube = framePart("gastube", -263, -44, Finish::ShadowOnly);
    g.gastube.patterns = true;
    g.gastube.info = partInfo("ガスチューブ", "Gastube", 100, 10, true);

    // The heat shield moves and turns with the barrel.
    g.cover = framePart("cover", -225, 0, Finish::ShadowOnly);
    g.cover.at.from = "barrel";
    g.cover.container = "barrelGroup";
    g.cover.shadowContainer = "barrelShadowGroup";
    g.cover.info = partInfo("ヒートシールド", "Heat shield", 70, -80, false);

    // The chained assignment stores the spec first and then binds hg to the stored member, so the
    // lines below edit g.handguard itself. The barrel release, bolt stop and grip are set up the
    // same way.
    PartSpec& hg = g.handguard = framePart("handguard", -165, -38, Finish::OptionThenShadow);
    hg.anchor = engine::Point{1, 0.5};
    hg.itemOffsetX = hg.itemOffsetY = true;
    hg.touch = "handguard";
    hg.info = partInfo("ハンドガード", "Handguard", -100, 25, true);

    g.muzzle.dy = -75;  // the barrel's axis, 1 below its place
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, -20, true);

    g.hammer = partAt("hammer", 160, -70);
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.54, 0.86};
    g.hammer.mech = host::Hammer{0, 10, 55, 57, 38, false};
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    g.trigger.at = {227, 29, std::nullopt};
    g.trigger.marker = {239, -8};
    host::TriggerGroup& tg = g.trigger.group;
    tg.action = "single";
    tg.hammer_unlink_is_safety = true;
    // The angles fall as the trigger is pulled: ready at -2, fire at -6, end at -10, which leaves
    // 4 degrees of travel past the firing point. Keep fire_degree between the other two.
    tg.start_degree = 0;
    tg.ready_degree = -2;
    tg.lock_degree = -1;
    tg.fire_degree = -6;
    tg.end_degree = -10;
    g.trigger.info = partInfo("トリガー", "Trigger", -20, 10, false, 10, 0);

    g.frontsight = partAt("frontsight", 0, 0);
    g.rearsight = partAt("rearsight", 262, -114);
    g.rearsight.anchor = engine::Point{0.82, 0.93};
    g.rearsight.type = "rotation_right";
    g.rearsight.mech = host::FoldAngles{0, 0, 0, std::nullopt};
    g.rearsight.touch = "rearsight";

    g.handle.from = "barrel";
    g.handle.dx = -65;
    g.handle.dy = -52;
    g.handle.info = partInfo("キャリングハンドル", "Carrying handle", 50, 20, false);

    g.receiverupper = framePart("receiverupper", 85, -60, Finish::ShadowThenOption);
    g.receiverupper.patterns = true;
    g.receiverupper.info = partInfo("アッパーレシーバー", "Upper receiver", 40, 10, true);
    g.receiverinner = partAt("receiverinner", 45, -86);
    g.receiverinner2 = partAt("receiverinner2", -58, 48);
    g.receiverinner2.at.from = "receiverupper";

    PartSpec& release = g.barrelrelease = partAt("barrelrelease", -85, -75);
    // Nothing is drawn here, so the size of the area has to be given by hand. Centred by its
    // anchor, the 30 by 30 square covers x -100 to -70 and y -90 to -60 from the screen centre.
    release.noImage = true;
    release.noImageWidth = release.noImageHeight = 30;
    release.type = "push";
    release.anchor = engine::Point{0.5, 0.5};
    release.mech = host::BarrelRelease{true};
    release.touch = "barrelrelease";
    release.info = partInfo("バレルリリース", "Barrel release", 860, 230, false);

    // The cocker sits at the charging handle's point and does not ride the bolt.
    g.cocker = {220, 45, 0, 45, {1, 1}, {false, false}, std::nullopt, "cocker"};
    g.cocker.castsShadow = false;

    // Placed from the bolt at (-57, -58), the handle comes to (163, -13) from the screen centre.
    // Its 220, 45 repeats the cocker's offset above, so change both together.
    g.cockhandle = framePart("cockhandle", 220, 45, Finish::ShadowOnly);
    g.cockhandle.at.from = "bolt";
    g.cockhandle.storeOffsets = true;
    g.cockhandle.id = "cockhandle";
    g.cockhandle.type = "fixed";
    g.cockhandle.anchor = engine::Point{1, 1};
    g.cockhandle.touch = "bolt";
    g.cockhandle.info =
        partInfo("チャージングハンドル", "Charging handle", 0, -30, false, -30, -22);

    g.receiverlower = framePart("receiverlower", 269, 38, Finish::ShadowOnly);
    g.receiverlower.patterns = true;
    g.receiverlower.info = partInfo("ロワーレシーバー", "Lower receiver", 0, -10, true);

    // A visible lever that turns under the finger and springs back, holding nothing open.
    PartSpec& stop = g.boltstop = partAt("boltstop", 1, -49);
    stop.id = "boltstop";
    stop.anchor = engine::Point{0.74, 0.63};
    stop.type = "rotation_right";
    // Filled before it is assigned to stop.mech, which takes a copy; a field set on bs afterwards
    // would not reach the spec.
    host::BoltStop bs;
    bs.end_degree = 11;
    bs.is_no_boltstop = true;
    stop.mech = bs;
    stop.touch = "boltstop";
    stop.takesRotation = true;
    stop.anchorUpdate = true;
    stop.info = partInfo("ボルトストップ", "Bolt stop", -10, 0, false);
}

// The stock with a shoulder rest that swings from 0 down to -100 degrees about its top.
void fnmagStock(FnmagGun& g) {
    host::StockParams& s = g.stock;
    s.type = "withRest";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 334;
    s.y = -24;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 257;
    s.stock_sprite_height = 160;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_shadow_sprite_width = 152;
    s.stock_shadow_sprite_height = 105;
    s.butt_sprite_num = 1;
    s.butt_sprite_width = 20;
    s.butt_sprite_height = 132;
    s.butt_sprite_layout = "horizontal";
    s.butt_sprite_cols = s.butt_sprite_rows = 1;
    s.butt_anchorX = 0.6;
    s.butt_anchorY = 0.05;
    s.butt_start_degree = 0;
    s.butt_end_degree = -100;
    s.butt_offsetX = 247;
    s.butt_offsetY = -44;
    // The touch area shares the butt image's anchor, 0.6 and 0.05, so both turn about one point.
    // Its width of 47 reaches 28.2 left of the pivot and 18.8 right, against 12 and 8 for the
    // 20-wide image.
    s.butt_touch_width = 47;
    s.butt_touch_height = 136;
    s.butt_touch_anchorX = 0.6;
    s.butt_touch_anchorY = 0.05;
    s.butt_shadow_sprite_width = s.butt_shadow_sprite_height = 1;
    s.lever_sprite_num = 0;
    s.lever_sprite_layout = "horizontal";
    g.stockInfo = partInfo("バットストック", "Butt stock", 100, -10, true);
}

void fnmagControls(FnmagGun& g) {
    SelectorSpec& sel = g.selector;
    sel.anchor = {0.5, 0.5};
    sel.at = {287, -3, std::nullopt};
    sel.type = "pushselect";
    sel.sprite = frameStrip(28, 27, 1, 2, "pushselect", 500);
    // The first position carries the full mode and the second none. startNo below picks one by
    // number, so check it again when positions are added or reordered.
    sel.selector.positions = {pushPosition(false, 999, "full", 1),
                              pushPosition(true, 0, std::nullopt, 2)};
    sel.startNo = 1;
    sel.info = partInfo("セレクター", "Selector", 0, 0, false);

    PartSpec& grip = g.grip = partAt("grip", 330, 100);
    grip.noImage = true;
    grip.noImageWidth = grip.noImageHeight = 6;
    grip.anchor = engine::Point{0, 0};
    grip.itemOffsetX = grip.itemOffsetY = true;
    grip.info = partInfo("グリップ", "Grip", 120, 80, false);

    // Feet that fold back under the barrel and open a third larger.
    BuiltInBipodSpec& bp = g.bipod;
    bp.dx = -352;
    bp.dy = -23;
    bp.footDx = -3;
    bp.footDy = 22;
    // The near and far feet take the same anchor values, so they fold about matching points;
    // change them together.
    bp.footAnchor = bp.farFootAnchor = {0.09, 0.53};
    bp.foot2AnchorY = bp.farFoot2AnchorY = 0.53;
    bp.farFoot2AnchorX = 0.09;
    bp.footType = "rotation_left";
    bp.fold = host::LegFold{0, 91, 0.3};
    bp.extension = host::LegExtension{0.09, 0.09};
    bp.spring = host::BipodSpring{0, 0, 1, 1, 1};
    bp.springAnchor = {0, 0};
    bp.springAtBody = true;
    bp.info = partInfo("バイポッド", "Bipod", -30, 30, true);

    g.accessory.mountCategory = "receiverupper";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
    g.accessory.foldsFlipUpSights = true;
    // An accessory on the mounter joins the feed cover's group, and its shadow the cover's shadow
    // group, so it swings up with the cover. The restack uses mounter, feedcover_center and
    // feedcoverGroup by these same names; rename them in both places.
    g.accessory.movingMount =
        MovingMount{"mounter", "feedcover_center", "feedcoverGroup", "feedcoverShadowGroup"};
}

// The muzzle fire from the plain preset, a port flash beside it; cases fall behind the gun,
// their smoke and the links in front of it.
void fnmagEffects(FnmagGun& g) {
    g.effects = gunEffects("PropertiesFireNormal", "Properties1Right");
    // Lowers the flash to an alpha of 0.3 wherever the preset has an emitter of this name. Steps
    // without an emitter are skipped before the name is read, and with no match nothing changes.
    // The loop runs ahead of addFirePort, so it does not reach steps added there.
    for (auto& step : g.effects.steps)
        if (step.emitter && step.emitter->name == "FireBarrett") step.emitter->alpha = 0.3;
    addFirePort(g.effects, 0.1);
    g.effects.caseSmokeLayer = "gunNear";
    g.effects.caseLayer = "gunFar";

    Cartridges& c = g.cartridges;
    // The first two values equal the 100 by 18 that fnmagBelt gives for a round's width and
    // height; keep them in step.
    c.ammoRotate = {100, 18, 20, 100};
    c.caseDensity = 3;
    c.caseStartScale = c.caseEndScale = 0.8;
    c.caseAlpha = 0.7;
    c.insertScale = 0.8;
    c.beltlinks = BeltLinks{};

    g.loadmag = beltLoadmag();
}

}  // namespace

// The offsets chain: (55, -80) for the image's corner plus (42, 14) for round 1 puts that round at
// (97, -66) from the screen centre.
BeltSpec fnmagBelt() {
    BeltSpec b;
    b.dx = 55;
    b.dy = -80;
    b.startDx = 42;
    b.startDy = 14;
    b.readyDy = -5;
    b.readyDegree = 4;
    b.ammoWidth = 100;
    b.ammoHeight = 18;
    b.info = partInfo("ベルトリンク弾帯 & 弾薬箱", "Ammo belt & Ammo can", -90, 200, true);
    return b;
}

FnmagGun fnmag() {
    FnmagGun g;
    g.gun_id = "fnmag";
    // A part used as an origin comes before the parts placed from it: bolt before cockhandle,
    // barrel before cover and handle, receiverupper before receiverinner2. Keep that when
    // inserting a name.
    g.createPartsList = {"bolt",           "barrel",        "gastube",       "cover",
                         "handguard",      "feedcover",     "magazinecatch", "muzzle",
                         "hammer",         "trigger",       "frontsight",    "rearsight",
                         "handle",         "mounter",       "receiverupper", "receiverinner",
                         "receiverinner2", "barrelrelease", "feeder",        "cocker",
                         "cockhandle",     "swivel",        "receiverlower", "boltstop",
                         "stock",          "selector",      "grip",          "magazine",
                         "bipod",          "accessory",     "firepoint",     "fireflash"};
    g.soundList = beltFedSounds();
    g.transPartsList = {{"barrel", 0.5},
                        {"handguard", 0.3},
                        {"feedcover", 0.3},
                        {"mounter", 0.4},
                        {"stock", 0.5},
                        {"receiverupper", 0.4},
                        {"receiverupper_near", 0.4},
                        {"receiverlower", 0.6},
                        {"handle", 0.5},
                        {"gastube", 0.3},
                        {"barrelrelease", 0.3},
                        {"feeder", 0.3},
                        {"cover", 0.3},
                        {"magazine", 0.6}};
    // Called after the rows above are assigned, because the assignment replaces the whole vector
    // and would drop rows added earlier.
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "feedcover",
                                    "gastube", "stock", "muzzle"});
    fnmagFrame(g);
    fnmagStock(g);
    fnmagControls(g);
    fnmagEffects(g);
    g.belt = fnmagBelt();

    // Only labels and the feeder are set here; the hinge, catch, rail and open angle keep the
    // defaults in FeedCoverSpec.
    FeedCoverSpec& f = g.feedCover;
    f.coverInfo = partInfo("フィードトレイカバー", "Feedtray cover", 860, 230, true, 790, 120);
    f.catchInfo = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 775, 264);
    f.railInfo = partInfo("アクセサリーマウンター", "Accessory mounter", 900, 178, false);
    f.feeder = framePart("feeder", 156, 8, Finish::ShadowOnly);
    f.feeder.info = partInfo("フィーダー", "Feeder", 0, 0, false);
    return g;
}

}  // namespace layouts

namespace layouts {

GunLayout fnmagLayout(const FnmagGun& g) {
    GunLayout l = layoutFrame(g, "belt_fed");
    l.branches["bolt"] = boltBranch(g.bolt);
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["trigger"] = triggerBranch(g.trigger);
    l.branches["handle"] = carryingHandleBranch(g.handle);
    l.branches["receiverupper"] = upperWithNearBranch(g.receiverupper);
    l.branches["cocker"] = cockerBranch(g.cocker);
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo);
    l.branches["selector"] = selectorBranch(g.selector);
    l.branches["bipod"] = builtInBipodBranch(g.bipod);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    // These parts need no builder of their own. The list holds pointers, so no spec is copied into
    // it, and each branch is filed under its spec's category; two specs with one category would
    // leave just the later branch. A plain part added to FnmagGun has to be added here too, or
    // this loop makes no branch for it.
    for (const PartSpec* p : {&g.gastube, &g.cover, &g.handguard, &g.hammer, &g.frontsight,
                              &g.rearsight, &g.receiverinner, &g.receiverinner2, &g.barrelrelease,
                              &g.cockhandle, &g.receiverlower, &g.boltstop, &g.grip})
        l.branches[p->category] = partBranch(*p);
    addFeedBranches(l, g);
    // Listed for the host's slot builder; nothing is drawn for it.
    l.partless = {"swivel"};
    l.restack = fnmagRestack();
    // The function itself is stored, not its result, so no mechanism is made while the layout is
    // being put together.
    l.mechanism = host::makeFnmagMechanism;
    return l;
}

}  // namespace layouts
