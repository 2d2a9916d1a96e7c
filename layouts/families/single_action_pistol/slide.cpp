// The template's slide assembly over the frame-lever hammer pistols' one: the carrier runs
// further back and throws the case harder, the slide group and its wider touch zone, the sights
// riding on the slide, and the barrel group that tilts further as the slide runs back.
#include "layouts/families/single_action_pistol/single_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

void browninghpSlideAndBarrel(SingleActionPistol& g) {
    // The carrier: every stop of the slide is a distance behind its closed place.
    g.bolt.at = {-45, -196, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.barrel_end_x = 145;
    t.barrel_end_degree = 1;
    t.jammed_x = 86;
    t.extract_x = 160;
    t.insert_x = 165;
    t.stop_x = 190;
    t.end_x = 194;
    t.inserting_tmp_done_per = 0.66;
    t.close_speed = 150;
    t.physics_force_x = 800;

    g.slide.groupOffsetY = 90;
    g.slide.info = partInfo("スライド", "Slide", -120, -10, true, 240, -10);

    g.cockhandle.noImageWidth = 750;
    g.cockhandle.noImageHeight = 140;
    g.cockhandle.noImageColor = {0, 1, 0, 0.01f};

    g.body["frontsight"] = slideSight("frontsight", -405, -255,
                                      partInfo("フロントサイト", "Front sight", 40, 50, true));
    g.body["rearsight"] =
        slideSight("rearsight", 272, -266, partInfo("リアサイト", "Rear sight", -20, 30, true));

    // The barrel turns about a marker of its own height; the default barrel is unthreaded, so
    // screw-on devices need a threaded one.
    g.barrel.at = {62, -175, std::nullopt};
    g.barrel.points.insert_x = -18;
    g.barrel.points.insert_y = -198;
    g.barrel.points.firepoint_y = -202;
    g.barrel.markerDy = -150;
    g.barrel.info = partInfo("バレル", "Barrel", -510, 90, true);

    g.muzzle.dy = -201;
    g.muzzle.infoLessItemOffsetX = true;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -30, -10, true);
}

}  // namespace layouts
