// The template's slide assembly: the invisible carrier with its travel, the touch zone over the
// slide, the slide group with the sights and the sub image left on the frame, and the barrel
// group that tilts as the slide runs back.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

void hk45SlideAndBarrel(DoubleActionPistol& g) {
    // The carrier: every stop of the slide is a distance behind its closed place.
    g.bolt.at = {-41, -249, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.lock_x = 2;
    t.cock_start_x = 0;
    t.cock_end_x = 70;
    t.barrel_start_x = 0;
    t.barrel_end_x = 100;
    t.barrel_action_per = 0.25;
    t.barrel_start_degree = 0;
    t.barrel_unlock_degree = 0.4;
    t.barrel_end_degree = 2;
    t.sound_x = 100;
    t.jammed_x = 131;
    t.extract_x = 155;
    t.insert_x = 165;
    t.stop_x = 189;
    t.end_x = 195;
    t.close_speed = 150;

    // The slide's sub image stays on the frame, placed from the touch zone.
    g.slide.groupOffsetX = 388;
    g.slide.groupOffsetY = 73;
    g.slide.subOffset = engine::Point{-332, 70};
    g.slide.subFrom = "cockhandle";
    g.slide.subShadow = true;
    g.slide.info = partInfo("スライド", "Slide", 90, -10, true, 240, 20);

    g.body["frontsight"] = slideSight("frontsight", -367, -301,
                                      partInfo("フロントサイト", "Front sight", 40, 50, true));
    g.body["rearsight"] =
        slideSight("rearsight", 250, -291, partInfo("リアサイト", "Rear sight", 0, 15, true));

    // The barrel turns about a marker well ahead of it; the default barrel is unthreaded, so
    // screw-on devices need a threaded one.
    g.barrel.at = {37, -241, std::nullopt};
    g.barrel.points.insert_x = -34;
    g.barrel.points.insert_y = -249;
    g.barrel.points.firepoint_x = -430;
    g.barrel.points.firepoint_y = -251;
    g.barrel.points.firepoint_trim_x = -180;
    g.barrel.points.firepoint_trim_y = -15;
    g.barrel.points.firepoint_trim_suppress_x = -10;
    g.barrel.points.firepoint_trim_suppress_y = -15;
    g.barrel.points.with_lockingblock = true;
    g.barrel.markerDx = -300;
    g.barrel.markerDy = -241 - 50;
    g.barrel.info = partInfo("バレル", "Barrel", -460, 130, true);

    g.muzzle.dy = -251;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -60, 10, true);
}

}  // namespace layouts
