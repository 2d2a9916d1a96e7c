// 2006m: the template of the external-hammer revolvers. A six-shot cylinder that swings out
// upwards, a turning release lever, a transfer bar, a threaded barrel that carries the
// accessories, and a front sight and barrel weight that stand where the fitted barrel calls
// for them.
#include "layouts/families/revolver/revolver.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

namespace {

// Builds one Revolver value that describes the gun as data: places, sheets, angles, labels and
// per-barrel corrections. Two local helpers shorten the repeated records, one for a sight and one
// for a row of the barrel table. The main function fills the value field by field, often through
// references into it, and returns it by value. The lambda at the end passes that value to
// revolverLayout. revolver327 starts from the same function and overrides fields, so a number
// changed here also reaches that gun wherever it sets none of its own.
PartSpec sight(const char* category, double dx, double dy, host::PartInfo info) {
    PartSpec s = partAt(category, dx, dy);
    // The anchor is the middle of the bottom edge, so a sight stands on its base and a taller
    // picture grows upwards from the same point.
    s.anchor = engine::Point{0.5, 1};
    s.itemOffsetX = s.itemOffsetY = true;
    s.finish = Finish::ShadowOnly;
    s.isBody = false;
    s.info = info;
    return s;
}

// Makes one row of the barrel table. The front sight's label offset is fixed at -20 for each row;
// the rest comes from the arguments. The four numbers are all plain doubles, so two of them
// swapped would still compile.
BarrelFitRow row(std::vector<std::string> ids, bool orNoRecord, double sightDx, double coverX,
                 double muzzleLabel, double coverLabel) {
    BarrelFitRow r;
    r.ids = std::move(ids);
    r.orNoRecord = orNoRecord;
    r.frontsightDx = sightDx;
    r.coverX = coverX;
    r.frontsightLabelX = -20;
    r.muzzleLabelX = muzzleLabel;
    r.coverLabelX = coverLabel;
    return r;
}

}  // namespace

Revolver revolver2006m() {
    Revolver g;
    g.gun_id = "2006m";
    // Each key of g.body below also stands in this list, so adding or dropping a body part means
    // changing both, as 327mapr8 does with the transfer bar.
    g.createPartsList = {"frontsight",    "rearsight",    "barrel",        "hammer",   "trigger",
                         "receiverlower", "frame_shadow", "magazinecatch", "selector", "grip",
                         "transfer",      "cylinder",     "firingpin",     "crane",    "ejectrod",
                         "magazine",      "muzzle",       "accessory",     "mounter",  "cover",
                         "firepoint",     "fireflash"};
    g.soundList = revolverSounds();
    g.transPartsList = revolverTrans({{"barrel", 0.5},
                                      {"receiverlower", 0.3},
                                      {"receiverlower_near", 0.3},
                                      {"receiverlower_near2", 0.3},
                                      {"mounter", 0.4},
                                      {"transfer", 0.4},
                                      {"cylinder", 0.4},
                                      {"crane", 0.4},
                                      {"cover", 0.4},
                                      {"ejectrod", 0.4},
                                      {"selector", 0.3},
                                      {"grip", 0.3},
                                      {"magazine", 0.5},
                                      {"firingpin", 0.5}},
                                     {"receiverlower", "grip", "barrel", "crane", "cylinder"});

    // The cylinder swings out upwards on its crane.
    CylinderSpec& c = g.cylinder;
    c.dx = 155;
    // The first two numbers are the closed and the swung-out height. Heights grow downwards, so
    // going from -150 to -327 lifts the cylinder by 177.
    c.cylinder = {-150, -327, true, 20, 200, 250, 0, 50, -150, -20};
    c.sheet = {180, 138, 4, 5};
    c.info = partInfo("シリンダー", "Cylinder", 0, 0, true);
    g.crane.at = {104, -241, std::nullopt};
    g.crane.sheet = {120, 260, 10, 2};
    g.crane.closeTime = 300;
    g.crane.info = partInfo("クレーン", "Crane", -80, 0, true, -45, -45);
    EjectorRodSpec& rod = g.ejectrod;
    // The closed and open heights repeat the cylinder's -150 and -327, so the rod stays level with
    // it at both ends; change one pair and the other must follow.
    rod.rod = {-150, -327, 87, 201, 4, -150};
    rod.sheet = {340, 90, 2, 10};
    rod.touchWidth = 170;
    rod.info = partInfo("エキストラクターロッド", "Extractor rod", -160, 0, true, -150, 0);

    SpeedloaderSpec& m = g.magazine;
    m.dx = 170;
    // Six rounds seen from the side: they share x 0, and the heights walk round the ring from 42
    // to -42 and back. 24 and -24 come twice because two rounds of the ring stand at the same
    // height.
    for (double y : {42, 24, -24, -42, -24, 24}) m.loader.ammo_places.push_back({0, y});
    m.loader.recoil_degree = 40;
    m.loader.recoil_back = 250;
    m.loader.recoil_start_speed = 50;
    m.loader.recoil_finish_speed = 550;
    m.loader.recoil_boost = true;
    m.loader.change_start_degree = -1;
    m.loader.change_end_degree = -1;
    m.loader.change_offset_y = -14;
    m.pathStartDx = 161;
    m.pathSlowDx = 210;
    m.loaderOffsetX = -115;
    m.ammoWidth = 150;
    m.ammoHeight = 43;
    m.info = partInfo("スピードローダー & ポーチ", "Speedloader & Pouch", 0, 150, true);
    m.info.fixed_x = 0;
    m.info.fixed_y = 130;
    host::LoadmagDetails& l = m.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = 0;
    l.screen_offset_y = 170;
    l.start_insert_x = -30;
    l.start_insert_y = 90;
    // The medium, slide and end points coincide at (-30, 110), so the whole 20 of downward travel
    // lies between the start point at 90 and the medium point. The first place pushed below is
    // that same point.
    l.medium_insert_x = l.slide_insert_x = l.end_insert_x = -30;
    l.medium_insert_y = l.slide_insert_y = l.end_insert_y = 110;
    // The ring again, now spread sideways at one height; its count of six has to match the places
    // given to m.loader.
    for (double x : {-30, 30, 60, 30, -30, -60}) l.ammo_places.push_back({x, 110});

    g.hammer = partAt("hammer", 326, -11);
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.13, 0.93};
    g.hammer.mech = host::RevolverHammer{-2, 0, 5, 38, 41, 42, 33, true, true};
    g.hammer.touch = "hammer";
    g.hammer.takesRotation = true;
    g.hammer.finish = Finish::ShadowOnly;
    g.hammer.info = partInfo("ハンマー", "Hammer", 80, -120, true, 60, -160);

    g.trigger.at = {123, 7, std::nullopt};
    g.trigger.marker = {126, -62};
    // The last component is the opacity: at 0.01 the marker is practically unseen without being
    // fully transparent.
    g.trigger.markerColor = {0, 1, 0, 0.01f};
    host::TriggerGroup& tg = g.trigger.group;
    tg.action = "double";
    tg.hammer_unlink_is_safety = true;
    // Pulling turns the trigger towards negative angles, so the stops fall from rest to the end of
    // the pull: 0, -1, -20, -22, -30, -32. Firing at -30 leaves 2 degrees of travel behind it.
    tg.start_degree = 0;
    tg.lock_degree = -1;
    tg.rebound_degree = -20;
    tg.ready_degree = -22;
    tg.fire_degree = -30;
    tg.end_degree = -32;
    g.trigger.info = partInfo("トリガー", "Trigger", -10, 50, true, 20, 30);

    g.selector.anchor = {0.86, 0.42};
    g.selector.at = {217, -17, std::nullopt};
    g.selector.noImageSize = engine::Point{1, 1};
    g.selector.noImageColor = {1, 0, 0, 0.01f};
    // Positions count from one. This gun has a single stop, so 1 is the only start that names an
    // entry of sel.positions.
    g.selector.startNo = 1;
    host::Selector& sel = g.selector.selector;
    sel.lock_degree = 1;
    sel.move_speed = 1;
    sel.denyCockedFull = true;
    sel.denyBoltReady = true;
    sel.positions = {selectorStop(0, false, 1, "single", {false, true})};
    g.selector.info = partInfo("セイフティ", "Safety lever", -50, 0, false, -50, 0);

    g.magazinecatch = partAt("magazinecatch", 311, -166);
    g.magazinecatch.anchor = engine::Point{0.34, 0.27};
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "rotate_noreturn";
    host::CylinderLatch latch;
    latch.start_degree = 0;
    // The cylinder is released at 55 degrees, 5 before the lever reaches its end at 60; a release
    // angle beyond the end could not be reached.
    latch.release_degree = 55;
    latch.end_degree = 60;
    latch.is_noreturn = true;
    latch.knock_delay = 250;
    latch.knock_start_speed = 80;
    latch.knock_end_speed = 33;
    g.magazinecatch.mech = latch;
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info =
        partInfo("シリンダーリリースレバー", "Cylinder release lever", -15, -50, true);

    PartSpec& frame = g.receiverlower.part;
    // frame is a reference, and this assignment replaces the whole part. It has to come before the
    // finish, patterns and info, which it would otherwise wipe out.
    frame = partAt("receiverlower", 164, -88);
    frame.finish = Finish::OptionThenShadow;
    frame.patterns = true;
    frame.info = partInfo("フレーム", "Frame", -150, 30, true);

    RevolverBarrelSpec& b = g.barrel;
    b.at = {79, -145, std::nullopt};
    b.points.insert_x = 40;
    b.points.insert_y = -103;
    b.points.firepoint_x = -430;
    // The fire point lies on the same height as insert_y, and the muzzle's dy below repeats the
    // -103. Moving the bore means changing all three, or the flash and the muzzle device leave its
    // line.
    b.points.firepoint_y = -103;
    b.points.firepoint_trim_x = -370;
    b.points.firepoint_trim_y = -20;
    b.points.firepoint_trim_suppress_x = -10;
    b.points.firepoint_trim_suppress_y = -20;
    b.points.firepoint_move_width = -20;
    b.points.fire_scale = 2.6;
    b.points.fire_suppress_scale = 0.3;
    b.defaultIsScrew = 1;
    b.optionUpdate = true;
    b.info = partInfo("バレル", "Barrel", -320, 60, true);

    // The muzzle sits 46 into the barrel's front end; the three shortest barrels have their
    // crown further in.
    g.muzzle.dy = -103;
    g.muzzle.readOffsetY = true;
    g.muzzle.groupIsMove = true;
    g.muzzle.dx = 46;
    g.muzzle.shiftBarrels = {"barrel03", "barrel05", "barrel08"};
    g.muzzle.shiftDx = -16;
    g.muzzle.patterns = false;
    g.muzzle.optionUpdate = true;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 10, true);

    g.accessory.mountCategory = "barrel";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);

    PartSpec transfer = partAt("transfer", 118, -32);
    transfer.anchor = engine::Point{0.07, 0.18};
    // The first pair repeats the part's own place, 118 and -32, so moving the bar means changing
    // it in both calls.
    transfer.mech = host::TransferBar{118, -32, 138, -30, 0, 3};
    transfer.finish = Finish::OptionThenShadow;
    transfer.info = partInfo("トランスファーバー", "Transfer bar", 50, -8, true);
    PartSpec firingpin = partAt("firingpin", 276, -115);
    // The travel is given in absolute x and starts at the part's own 276. Forward is towards
    // smaller x, so the pin moves 8 forward to reach 268.
    firingpin.mech = host::PinTravel{276, 268};
    firingpin.finish = Finish::OptionOnly;
    PartSpec frameShadow = partAt("frame_shadow", 70, 25);
    frameShadow.at.from = "receiverlower";
    frameShadow.isBody = false;
    PartSpec grip = partAt("grip", 315, 61);
    grip.itemOffsetX = grip.itemOffsetY = true;
    grip.finish = Finish::ShadowOnly;
    grip.patterns = true;
    grip.info = partInfo("グリップ", "Grip", 50, -10, true);
    PartSpec mounter = partAt("mounter", -22, -282);
    mounter.finish = Finish::OptionOnly;
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false);
    PartSpec weight = partAt("cover", -335, -166);
    weight.itemOffsetX = weight.itemOffsetY = true;
    weight.info = partInfo("バレルウェイト", "Barrel weight", 100, -20, true);
    // The map takes copies of the local parts, so a change made to one of them after this point
    // would not reach the gun. 327mapr8 looks the entries up by these keys.
    g.body = {
        {"frontsight",
         sight("frontsight", -498, -217, partInfo("フロントサイト", "Front sight", -20, 0, true))},
        {"rearsight",
         sight("rearsight", 75, -262, partInfo("リアサイト", "Rear sight", 0, 0, false))},
        {"transfer", transfer},
        {"firingpin", firingpin},
        {"frame_shadow", frameShadow},
        {"grip", grip},
        {"mounter", mounter},
        {"cover", weight},
    };

    g.restack = restack2006m();
    RevolverFixups& f = g.fixups;
    // Each barrel from barrel01 to barrel08 stands in exactly one row. With barrel02 the front
    // sight goes to -275 and the weight to -170; with barrel05 they go to -498 and -397. Only the
    // barrel01 row sets orNoRecord, and its -335 is also the weight's own starting x.
    f.byBarrel = {row({"barrel02"}, false, -275, -170, -130, -160),
                  row({"barrel03"}, false, -310, -208, -100, -160),
                  row({"barrel04", "barrel06"}, false, -370, -266, -80, 80),
                  row({"barrel01", "barrel07"}, true, -438, -335, -80, 100),
                  row({"barrel05", "barrel08"}, false, -498, -397, -80, 100)};
    f.muzzleLabelIds = {"muzzle03", "muzzle04", "muzzle05", "muzzle06", "muzzle07"};
    f.muzzleLabelX = -376;
    g.effects = revolverEffects();
    return g;
}

// The name repeats g.gun_id. The lambda captures nothing and calls the builder anew each time it
// runs.
GUNSIM_REGISTER_GUN("2006m", "revolver", [] { return revolverLayout(revolver2006m()); });

}  // namespace layouts
