// The template's slide assembly: the carrier with its travel, the slide group and its touch
// zone, the sights, and the barrel group that tilts as the slide runs back.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

PartSpec slideRider(const char* category, double dx, double dy, host::PartInfo info) {
    PartSpec s = partAt(category, dx, dy);
    s.at.from = "cocker";
    s.id = category;
    s.info = std::move(info);
    s.isBody = false;
    s.container = "cockerGroup";
    s.shadowContainer = "cockShadowGroup";
    return s;
}

void cz75bSlideAndBarrel(HammerPistol& g) {
    // The carrier: every stop of the slide is a distance behind its closed place.
    g.bolt = imagelessPart("bolt", -40, -198, 200, 80, {1, 0, 0, 0.01f});
    g.bolt.id = "bolt";
    host::BoltTravel t;
    t.lock_x = 2;
    t.cock_start_x = 0;
    t.cock_end_x = 70;
    t.barrel_start_x = 0;
    t.barrel_end_x = 100;
    t.barrel_action_per = 0.2;
    t.barrel_start_degree = 0;
    t.barrel_end_degree = 0.5;
    t.sound_x = 100;
    t.jammed_x = 131;
    t.extract_x = 170;
    t.insert_x = 170;
    t.stop_x = 175;
    t.end_x = 183;
    t.inserting_tmp_done_per = 0.9;
    t.fire_speed = 20;
    t.close_speed = 160;
    t.ammo_insert_speed = 70;
    t.pull_degree_per = 0.01;
    t.pull_return_degree = -1;
    t.pull_offset_per = 0.2;
    t.physics_force_x = 600;
    t.physics_force_y = -600;
    t.physics_rx_start = 20;
    t.physics_rx_end = 70;
    t.physics_ry_start = 0;
    t.physics_ry_end = 40;
    t.physics_rnd = 0.2;
    t.cock_up = false;
    t.is_lock_halfcock = false;
    t.is_manualy_holdopen = true;
    g.bolt.mech = t;

    g.slide.groupOffsetX = 388;
    g.slide.groupOffsetY = 73;
    g.slide.info = partInfo("スライド", "Slide", -70, -10, true, 0, -30);

    g.cockhandle = imagelessPart("cockhandle", 0, 0, 700, 130, {1, 1, 0, 0.01f});
    g.cockhandle.at.from = "bolt";
    g.cockhandle.storeOffsets = true;
    g.cockhandle.id = "cockhandle";
    g.cockhandle.type = "fixed";
    g.cockhandle.touch = "bolt";

    g.body["frontsight"] = slideSight("frontsight", -368, -263,
                                      partInfo("フロントサイト", "Front sight", 40, 50, true));
    g.body["rearsight"] =
        slideSight("rearsight", 245, -264, partInfo("リアサイト", "Rear sight", 20, 15, true));

    g.barrel.at = {90, -205, std::nullopt};
    g.barrel.points.insert_x = 20;
    g.barrel.points.insert_y = -223;
    g.barrel.points.firepoint_x = -430;
    g.barrel.points.firepoint_y = -220;
    g.barrel.points.firepoint_trim_x = -180;
    g.barrel.points.firepoint_trim_y = -20;
    g.barrel.points.firepoint_trim_suppress_x = -10;
    g.barrel.points.firepoint_trim_suppress_y = -20;
    g.barrel.points.firepoint_move_width = -20;
    g.barrel.points.fire_scale = 1.8;
    g.barrel.points.fire_suppress_scale = 0.3;
    g.barrel.defaultIsScrew = 0;
    g.barrel.markerDx = 20;
    g.barrel.patterns = false;
    g.barrel.info = partInfo("バレル", "Barrel", -460, 90, true);

    g.muzzle.dy = -222;
    g.muzzle.readOffsetY = true;
    g.muzzle.groupIsMove = true;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -60, 10, true);
}

}  // namespace layouts
