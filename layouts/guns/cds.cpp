// cds: the snub-nosed member of the external-hammer revolvers. Against 2006m the cylinder is
// not locked by the hammer, the latch slides to the rear instead of turning, the frame carries
// a side plate, a grip adaptor and a hammer shroud in place of the mounter and barrel weight,
// the accessories ride on the frame, and nothing is settled by the fitted barrel.
#include "layouts/families/revolver/revolver.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// A piece of furniture on the frame: its option update, its pattern layers, a shadow where
// `finish` says so.
PartSpec furniture(const char* category, double dx, double dy, Finish finish, host::PartInfo info) {
    PartSpec s = partAt(category, dx, dy);
    s.finish = finish;
    s.patterns = true;
    s.info = info;
    return s;
}

RestackOrder restackCds() {
    RestackOrder o;
    raiseAll(o, {"cockShadowGroup", "barrelShadowGroup", "hammer_shadow", "receiverlower_shadow",
                 "magazine_shadow", "grip_shadow", "shroud_shadow", "frontsight"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "muzzle", "barrelGroup", "rearsight", "firingpin", "selector",
                 "hammer", "trigger", "trigger_center", "triggerGroup", "frame_shadow"});
    for (const char* piece : {"receiverlower", "receiverlower_near", "sideplate"})
        o.push_back(withLayers(piece));
    raiseAll(o, {"magazineGroup", "magazinecatch"});
    // The grip, with the adaptor and shroud before it, lies over the cylinder and the frame.
    for (const char* piece : {"receiverlower_near2", "adaptor", "shroud", "grip"})
        o.push_back(withLayers(piece));
    revolverOrderTail(o);
    return o;
}

}  // namespace

Revolver cds() {
    Revolver g = revolver2006m();
    g.gun_id = "cds";
    g.createPartsList = {"frontsight",    "rearsight",    "barrel",        "hammer",   "trigger",
                         "receiverlower", "frame_shadow", "magazinecatch", "selector", "grip",
                         "sideplate",     "cylinder",     "firingpin",     "crane",    "ejectrod",
                         "magazine",      "muzzle",       "accessory",     "adaptor",  "shroud",
                         "firepoint",     "fireflash"};
    g.transPartsList = revolverTrans(
        {{"barrel", 0.5},
         {"receiverlower", 0.3},
         {"receiverlower_near", 0.3},
         {"receiverlower_near2", 0.3},
         {"adaptor", 0.4},
         {"shroud", 0.4},
         {"sideplate", 0.4},
         {"cylinder", 0.4},
         {"crane", 0.4},
         {"ejectrod", 0.4},
         {"selector", 0.3},
         {"grip", 0.3},
         {"magazine", 0.5},
         {"firingpin", 0.5}},
        {"receiverlower", "grip", "barrel", "crane", "cylinder", "sideplate", "shroud", "adaptor"});

    // The cylinder swings 85 down and turns free of the hammer; the rod pushes 93 to the rear.
    g.cylinder.dx = -69;
    host::Cylinder& c = g.cylinder.cylinder;
    c.close_y = -145;
    c.open_y = -60;
    c.is_hammer_lock = false;
    c.ejectammo_slide_x = 50;
    c.ejectammo_force_start_x = 70;
    c.ejectammo_force_end_x = 120;
    g.cylinder.sheet = {180, 150, 5, 4};

    g.crane.at = {-182, -97, std::nullopt};
    g.crane.xScale = 1.02;
    g.crane.sheet = {70, 132, 10, 2};
    g.crane.closeTime = 150;
    g.crane.info = partInfo("クレーン", "Crane", 0, 0, true, 0, 30);

    g.ejectrod.rod = {-145, -60, -163, -70, 4, -123};
    g.ejectrod.sheet = {370, 120, 2, 10};
    g.ejectrod.touchWidth = 140;
    g.ejectrod.info = partInfo("エジェクターロッド", "Ejector rod", -160, 50, true, -150, 0);

    SpeedloaderSpec& m = g.magazine;
    m.loader.ammo_places = {{0, -41}, {0, -23}, {0, 23}, {0, 41}, {0, 23}, {0, -23}};
    m.loader.recoil_degree = 20;
    m.loader.recoil_back = 120;
    m.loader.recoil_finish_speed = 500;
    m.pathStartDx = 158;
    m.pathSlowDx = 190;
    m.loaderOffsetX = -90;
    m.ammoWidth = 162;
    m.ammoHeight = 48;
    m.loadmag.mag_scale = 0.94;

    // The hammer is indexed at full cock and rebounds further past rest.
    g.hammer.at = {88, -87, std::nullopt};
    g.hammer.anchor = engine::Point{0.47, 0.71};
    auto& hammer = std::get<host::RevolverHammer>(g.hammer.mech);
    hammer.rebound_degree = -5;
    hammer.cylinder_degree = 45;
    hammer.full_degree = 45;
    hammer.end_degree = 47;
    g.hammer.info->hint_offset_x = 40;
    g.hammer.info->hint_offset_y = -120;

    g.trigger.at = {-25, 4, std::nullopt};
    g.trigger.marker = {-3, -57};
    g.trigger.group.ready_degree = -27;
    g.trigger.info.custom_offset_y = 15;

    // The release latch slides 3 to the rear to free the cylinder, 10 at most.
    g.magazinecatch = partAt("magazinecatch", 55, -144);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "right";
    g.magazinecatch.touch = "magazinecatch";
    host::CylinderLatch latch;
    latch.start_x = 55;
    latch.release_x = 58;
    latch.end_x = 65;
    latch.knock_delay = 80;
    latch.knock_start_speed = 40;
    latch.knock_end_speed = 33;
    g.magazinecatch.mech = latch;
    g.magazinecatch.info = partInfo("リリースラッチ", "Release latch", 30, -8, true);

    g.receiverlower.part.at = {60, -38, std::nullopt};
    g.receiverlower.part.info->custom_offset_x = -220;
    g.receiverlower.part.info->custom_offset_y = 55;

    g.barrel.at = {-143, -201, std::nullopt};
    g.barrel.itemOffsets = RevolverBarrelSpec::ItemOffsets::Fitted;
    g.barrel.defaultIsScrew = 0;
    g.barrel.optionUpdate = false;
    // The chamber point sits higher, the fire point higher still; a smaller flash.
    host::BarrelPoints& p = g.barrel.points;
    p.insert_y = -183;
    p.firepoint_y = -198;
    p.firepoint_trim_x = -180;
    p.fire_scale = 1;
    g.barrel.info = partInfo("バレル", "Barrel", -140, -5, true);

    g.muzzle.dx = 0;
    g.muzzle.dy = -185;
    g.muzzle.shiftBarrels.clear();
    g.muzzle.optionUpdate = false;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", 0, 0, false);

    // The template's pieces where they stand on this frame; no transfer bar, mounter or
    // barrel weight, but the frame's own furniture.
    std::map<std::string, PartSpec>& body = g.body;
    for (const char* gone : {"transfer", "mounter", "cover"}) body.erase(gone);
    PartSpec& front = body.at("frontsight");
    front.at = {-180, -177, std::nullopt};
    front.info = partInfo("フロントサイト", "Front sight", -20, 20, false);
    PartSpec& rear = body.at("rearsight");
    rear.at = {168, -155, std::nullopt};
    rear.info = partInfo("リアサイト", "Rear sight", 20, -20, false);
    body.at("grip").at = {232, 64, std::nullopt};
    body.at("grip").info->custom_offset_x = 10;
    body.at("grip").info->custom_offset_y = -30;
    body.at("firingpin").at = {15, -190, std::nullopt};
    body.at("firingpin").mech = host::PinTravel{15, 5};
    // The frame's shading lies on the frame's built-in place, whatever frame is fitted.
    body.at("frame_shadow").at = {60, -38, std::nullopt};
    body["sideplate"] = furniture("sideplate", 79, -99, Finish::OptionOnly,
                                  partInfo("サイドプレート", "Side plate", 0, 40, true));
    body["adaptor"] = furniture("adaptor", 124, 85, Finish::OptionOnly,
                                partInfo("グリップアダプター", "Grip adaptor", 20, 0, true));
    body["shroud"] = furniture("shroud", 123, -161, Finish::OptionThenShadow,
                               partInfo("ハンマーシュラウド", "Hammer shroud", 150, 30, true));

    g.accessory.mountCategory = "receiverlower";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
    g.restack = restackCds();
    g.fixups = {};
    // The cylinder's rounds are placed with the single flag this gun's build hands over.
    g.changeAmmoPlaceArgs = {true};
    return g;
}

GUNSIM_REGISTER_GUN("cds", "revolver", [] { return revolverLayout(cds()); });

}  // namespace layouts
