// 327mapr8: the eight-shot revolver, template of the pair. Against 2006m the cylinder swings
// out downwards on its yoke, a thumb piece slides forward to release it, there is no transfer
// bar, the barrel carries a near image over a cylinder lock pin and a rail beneath, and an
// under rail sits on the frame. The shrouded extractor rod leaves the lock pin out of work.
#include "layouts/families/revolver/revolver.hpp"
#include "layouts/registry.hpp"

namespace layouts {

// Takes a finished copy of the 2006m description and overrides what differs, so any field not
// mentioned here, such as the sounds, effects and selector, keeps the template's value. Lists that
// came filled are cleared before they are refilled, and parts are erased from the body map before
// their key is used again. The result goes to revolverLayout through the lambda at the end.
// revolver327trr8 also calls this function and then removes the barrel's rails, so changes here
// reach that gun too.
Revolver revolver327() {
    Revolver g = revolver2006m();
    g.gun_id = "327mapr8";
    g.createPartsList = {"frontsight",    "rearsight",    "barrel",        "hammer",   "trigger",
                         "receiverlower", "frame_shadow", "magazinecatch", "selector", "grip",
                         "cover",         "cylinder",     "firingpin",     "crane",    "ejectrod",
                         "magazine",      "muzzle",       "accessory",     "mounter",  "firepoint",
                         "fireflash"};
    // The second list gains cover and mounter, the two parts that are given patterns further down.
    g.transPartsList =
        revolverTrans({{"barrel", 0.5},
                       {"barrel_near", 0},
                       {"receiverlower", 0.3},
                       {"receiverlower_near", 0.3},
                       {"receiverlower_near2", 0.3},
                       {"mounter", 0.4},
                       {"cover", 0.4},
                       {"cylinder", 0.4},
                       {"crane", 0.4},
                       {"ejectrod", 0.4},
                       {"selector", 0.3},
                       {"grip", 0.3},
                       {"magazine", 0.5},
                       {"firingpin", 0.5}},
                      {"receiverlower", "grip", "barrel", "crane", "cylinder", "cover", "mounter"});

    // The cylinder swings out downwards; the rod's closed height is one below the cylinder's.
    g.cylinder.dx = 85;
    // From -140 to -46 the height grows by 94, which is downwards; the template's numbers run the
    // other way.
    g.cylinder.cylinder = {-140, -46, true, 70, 70, 120, 0, 40, -150, -20};
    g.cylinder.sheet = {175, 160, 5, 4};
    g.crane.at = {-28, -82, std::nullopt};
    g.crane.xScale = 1;
    g.crane.sheet = {72, 170, 10, 2};
    g.crane.closeTime = 150;
    g.crane.info = partInfo("ヨーク", "Yoke", 0, 0, true, 0, 30);
    g.ejectrod.rod = {-139, -46, -2, 42, 4, -123};
    g.ejectrod.sheet = {375, 110, 2, 10};
    g.ejectrod.touchWidth = 140;
    g.ejectrod.info.custom_offset_y = 20;

    SpeedloaderSpec& m = g.magazine;
    // The copy already holds the template's six places. Without the clear the eight new ones would
    // be added behind them, making fourteen; the same goes for loadmag below.
    m.loader.ammo_places.clear();
    for (double y : {-50, -35, 0, 35, 50, 35, 0, -35}) m.loader.ammo_places.push_back({0, y});
    m.loader.recoil_degree = 25;
    m.loader.recoil_back = 220;
    m.loader.recoil_finish_speed = 500;
    m.pathStartDx = 160;
    m.pathSlowDx = 190;
    m.loaderOffsetX = -90;
    m.ammoWidth = 146;
    m.ammoHeight = 42;
    m.loadmag.ammo_places.clear();
    for (double x : {-35, -70, -35, 0, 35, 70, 35, 0}) m.loadmag.ammo_places.push_back({x, 110});
    m.loadmag.mag_scale = 1.05;

    g.hammer.at = {257, -72, std::nullopt};
    g.hammer.anchor = engine::Point{0.52, 0.78};
    g.hammer.mech = host::RevolverHammer{-3, 0, 5, 42, 47, 48, 33, true, true};
    // The arrow needs an info to be present. The template has set one, and only the hint's place
    // changes while the label text stays.
    g.hammer.info->hint_offset_x = 40;
    g.hammer.info->hint_offset_y = -120;
    g.trigger.at = {141, 20, std::nullopt};
    // The marker keeps the template's offset from the trigger, 3 across and 69 up: 141 + 3 and 20
    // - 69.
    g.trigger.marker = {144, -49};
    // Still between the inherited rebound at -20 and fire at -30, so the order of the stops holds.
    g.trigger.group.ready_degree = -27;
    g.trigger.info.custom_offset_y = 15;

    // The thumb piece slides forward to release the cylinder.
    PartSpec& latch = g.magazinecatch;
    latch.at = {245, -111, std::nullopt};
    // This piece slides instead of turning, so the template's pivot is dropped.
    latch.anchor.reset();
    latch.type = "left";
    host::CylinderLatch l;
    // Absolute x, starting at the part's own 245. The cylinder is released after 2 of forward
    // slide, at 243, and the piece runs on to 238. A fresh latch is filled so that none of the
    // template's angles remain.
    l.start_x = 245;
    l.release_x = 245 - 2;
    l.end_x = 245 - 7;
    l.is_noreturn = true;
    l.knock_delay = 80;
    l.knock_start_speed = 40;
    l.knock_end_speed = 33;
    latch.mech = l;
    latch.info = partInfo("サムピース", "Thumb piece", 30, -8, true);

    g.receiverlower.part.at = {221, -3, std::nullopt};
    g.receiverlower.part.info->custom_offset_x = -250;
    g.receiverlower.part.info->custom_offset_y = 15;

    RevolverBarrelSpec& b = g.barrel;
    b.at = {24, -181, std::nullopt};
    b.points.insert_y = -183;
    // The muzzle's dy below repeats this height, so the two move together.
    b.points.firepoint_y = -185;
    b.points.firepoint_trim_x = -180;
    b.points.firepoint_trim_y = -25;
    b.points.fire_scale = 2;
    b.defaultIsScrew = 0;
    b.itemOffsets = RevolverBarrelSpec::ItemOffsets::Always;
    b.rails = host::Strings{"bottom,-430,-285,30"};
    b.nearImage = true;
    b.lockpin = LockPinSpec{{-183, -139, std::nullopt}, 5, {20, 9, 1, 2}};
    b.optionUpdate = false;

    g.muzzle.dy = -185;
    g.muzzle.dx = 0;
    // The inherited shiftDx stays at -16, but with no barrel listed it applies to none.
    g.muzzle.shiftBarrels.clear();
    g.muzzle.optionUpdate = false;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", 0, 0, false);

    g.accessory.mountCategory = "receiverlower";

    g.body.erase("transfer");
    // The weight has to go before the rail is added under the same key: emplace leaves an existing
    // entry untouched, so the weight would stay in the rail's place.
    g.body.erase("cover");
    PartSpec& front = g.body.at("frontsight");
    front.at = {-358, -236, std::nullopt};
    // Keeps the label in one place whichever sight is fitted, while the sight itself still follows
    // its item's offsets.
    front.infoLessItemOffsets = true;
    front.info = partInfo("フロントサイト", "Front sight", -20, 20, true);
    PartSpec& rear = g.body.at("rearsight");
    rear.at = {96, -223, std::nullopt};
    rear.info = partInfo("リアサイト", "Rear sight", 60, -20, true);
    g.body.at("firingpin").at = {185, -202, std::nullopt};
    // The start must equal the part's x set just above; the pin travels 6 forward, from 185 to
    // 179.
    g.body.at("firingpin").mech = host::PinTravel{185, 179};
    PartSpec& shade = g.body.at("frame_shadow");
    // Replacing the whole place also drops the template's link to receiverlower, so these numbers
    // do not count from the frame.
    shade.at = {213, -18, std::nullopt};
    PartSpec& grip = g.body.at("grip");
    grip.at = {358, 79, std::nullopt};
    grip.info->custom_offset_x = -10;
    grip.info->custom_offset_y = -30;
    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-53, -246, std::nullopt};
    mounter.patterns = true;
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", -100, 20, true);
    PartSpec rail = partAt("cover", -305, -140);
    rail.finish = Finish::ShadowThenOption;
    rail.patterns = true;
    rail.info = partInfo("アンダーレイル", "Under rail", -60, 70, true);
    g.body.emplace("cover", rail);

    g.restack = restack327();
    // Emptied first, since the inherited barrel rows would still move the front sight and the
    // cover, which is now the rail. The three settings after it would be lost if this came later.
    g.fixups = {};
    g.fixups.lockPinTravel = 8;
    g.fixups.lockPinOffRod = "ejectrod02";
    g.fixups.rodClosedWhenLoaderReady = true;
    return g;
}

GUNSIM_REGISTER_GUN("327mapr8", "revolver", [] { return revolverLayout(revolver327()); });

}  // namespace layouts
