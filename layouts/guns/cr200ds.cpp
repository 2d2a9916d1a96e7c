// cr200ds: the template of the internal-hammer revolvers. Against 2006m the hammer lies inside
// the frame and takes no touch: the user cocks it through the single-action lever standing
// where a spur would be, a hammer indicator rises with it, and a cylinder lock turns in front
// of the trigger. The frame has no near images, and the barrel pivots about its own rear end.
#include "layouts/families/revolver/revolver.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// A lockwork piece that turns about its anchor from rest (0) to `endDegree`; it is not one of
// the parts that make up the gun's body.
PartSpec turningPiece(const char* category, engine::Point anchor, double dx, double dy,
                      double endDegree) {
    PartSpec s = partAt(category, dx, dy);
    s.anchor = anchor;
    s.mech = host::LeverTravel{endDegree};
    s.isBody = false;
    return s;
}

RestackOrder restackCr200ds() {
    RestackOrder o;
    raiseAll(o, {"cockShadowGroup", "barrelShadowGroup", "crcocker_shadow", "triggerShadowGroup",
                 "receiverlower_shadow", "magazine_shadow", "grip_shadow", "frontsight", "muzzle"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup", "rearsight", "firingpin", "crcocker", "crlock",
                 "selector", "hammer", "transfer", "trigger", "trigger_center", "triggerGroup",
                 "mounter"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("grip"));
    // The hammer indicator is never named: it stays behind everything else of the parts layer.
    // The cylinder's and crane's pattern layers come up with them, or a chosen pattern would
    // be drawn under its own part.
    o.push_back(withLayers("cylinder"));
    o.push_back(withLayers("crane"));
    raiseAll(o, {"magazineGroup", "magazinecatch"});
    revolverOrderTail(o);
    return o;
}

}  // namespace

Revolver cr200ds() {
    Revolver g = revolver2006m();
    g.gun_id = "cr200ds";
    g.createPartsList = {"frontsight",    "rearsight",     "barrel",   "hammer",    "trigger",
                         "receiverlower", "magazinecatch", "crcocker", "crlock",    "selector",
                         "grip",          "transfer",      "cylinder", "firingpin", "hmindicator",
                         "crane",         "ejectrod",      "magazine", "muzzle",    "accessory",
                         "mounter",       "firepoint",     "fireflash"};
    g.transPartsList = revolverTrans({{"barrel", 0.5},
                                      {"receiverlower", 0.3},
                                      {"mounter", 0.4},
                                      {"transfer", 0.4},
                                      {"cylinder", 0.4},
                                      {"crane", 0.4},
                                      {"ejectrod", 0.4},
                                      {"selector", 0.3},
                                      {"grip", 0.3},
                                      {"magazine", 0.5},
                                      {"firingpin", 0.5}},
                                     {"receiverlower", "grip", "barrel", "crane", "cylinder"});

    // The cylinder swings 84 down on its crane; the rod follows it and pushes 90 to the rear.
    // The rounds leave the chambers as on 2006m.
    g.cylinder.dx = 14;
    g.cylinder.cylinder.close_y = -144;
    g.cylinder.cylinder.open_y = -60;
    g.cylinder.sheet = {164, 146, 5, 4};

    g.crane.at = {-96, -100, std::nullopt};
    g.crane.xScale.reset();
    g.crane.sheet = {76, 190, 10, 2};
    g.crane.closeTime = 180;
    g.crane.info = partInfo("クレーン", "Crane", 0, -70, true, -2, 25);

    g.ejectrod.rod = {-144, -60, -66, 24, 4, -150};
    g.ejectrod.sheet = {350, 105, 1, 20};
    g.ejectrod.info = partInfo("エキストラクターロッド", "Extractor rod", -130, 20, true, -150, 0);

    // The speedloader stands nearer the cylinder and kicks less; its path and loading geometry
    // are 2006m's.
    SpeedloaderSpec& m = g.magazine;
    m.dx = 155;
    m.loader.recoil_degree = 15;
    m.loader.recoil_back = 150;

    // The hammer turns inside the frame: no touch, no shadow, nothing to customise.
    // Its angles are 2006m's.
    g.hammer.at = {121, 3, std::nullopt};
    g.hammer.anchor = engine::Point{0.35, 0.912};
    g.hammer.touch.reset();
    g.hammer.finish = Finish::Neither;
    g.hammer.info = partInfo("ハンマー", "Hammer", 0, 0, false, 60, -160);

    g.trigger.at = {-1, 22, std::nullopt};
    g.trigger.marker = {2, -47};
    g.trigger.group.fire_degree = -28;
    g.trigger.group.end_degree = -30;
    g.trigger.info = partInfo("トリガー", "Trigger", 0, -30, true);

    // The release lever turns as 2006m's, over a shorter travel.
    g.magazinecatch.at = {170, -160, std::nullopt};
    g.magazinecatch.anchor = engine::Point{0.08, 0.61};
    auto& latch = std::get<host::CylinderLatch>(g.magazinecatch.mech);
    latch.release_degree = 20;
    latch.end_degree = 25;
    g.magazinecatch.info =
        partInfo("シリンダーリリースレバー", "Cylinder release lever", 35, 26, true, 40, 0);

    g.receiverlower.part.at = {24, -56, std::nullopt};
    g.receiverlower.nearSuffixes.clear();

    // The barrel turns about its rear end; the fire point and chamber point stay as on 2006m.
    g.barrel.at = {-60, -141, std::nullopt};
    g.barrel.marker = {0, 0, "barrel"};
    g.barrel.info.is_custom = false;

    // The muzzle device meets the barrel's front end; no barrel moves it.
    g.muzzle.dx = 0;
    g.muzzle.dy = -90;
    g.muzzle.shiftBarrels.clear();
    g.muzzle.optionUpdate = false;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", 0, 0, false);

    // The single-action lever cocks the hammer over the same travel (its end is the hammer's).
    PartSpec cocker = turningPiece("crcocker", {0.297, 0.897}, 160, -160, 42);
    cocker.id = "rhino_cocker";
    cocker.touch = "misc";
    cocker.finish = Finish::ShadowOnly;
    cocker.info = partInfo("シングルアクションレバー", "Single action lever", 60, -60, true);
    PartSpec lock = turningPiece("crlock", {0.126, 0.424}, -4, -47, 7);
    lock.info = partInfo("シリンダーロック", "Cylinder lock", 0, 0, false);
    PartSpec indicator = partAt("hmindicator", 143, -160);
    indicator.anchor = engine::Point{0.5, 1};
    indicator.mech = host::HammerIndicator{"hammer", -160, -170};
    indicator.isBody = false;

    // The template's pieces where they stand on this frame; the firing pin and the mounter
    // stay where 2006m has them. No barrel weight, and the frame casts no shading of its own.
    std::map<std::string, PartSpec>& body = g.body;
    body.erase("cover");
    body.erase("frame_shadow");
    body.at("frontsight").at = {-194, -210, std::nullopt};
    body.at("frontsight").info->custom_offset_x = -40;
    body.at("rearsight").at = {84, -221, std::nullopt};
    PartSpec& transfer = body.at("transfer");
    transfer.at = {8, -11, std::nullopt};
    transfer.anchor = engine::Point{0.101, 0.538};
    transfer.mech = host::TransferBar{8, -11, 28, -17, 0, 3};
    transfer.info = partInfo("トランスファーバー", "Transfer bar", 0, 0, false);
    body.at("grip").at = {228, 26, std::nullopt};
    body.at("grip").info->custom_offset_x = 0;
    body["crcocker"] = cocker;
    body["crlock"] = lock;
    body["hmindicator"] = indicator;

    g.accessory.mountCategory = "barrel";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
    g.restack = restackCr200ds();
    // Nothing here stands by the fitted barrel.
    g.fixups = {};
    return g;
}

GUNSIM_REGISTER_GUN("cr200ds", "revolver", [] { return revolverLayout(cr200ds()); });

}  // namespace layouts
