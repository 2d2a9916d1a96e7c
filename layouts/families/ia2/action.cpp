// The template's action: the bolt with its stroke, the cocker standing in its group where it
// was built, the image-less charging handle riding the bolt, and the image-less stop pushed
// down to let a held-open bolt go.
#include "layouts/families/ia2/ia2.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

void ia2Action(Ia2Rifle& g) {
    // Every stop is a distance behind the closed bolt: it cocks the hammer over its first 50,
    // throws the case at 92, feeds at 94 and is held open at 93 of its 95. The barrel is not
    // coupled to it.
    g.bolt = partAt("bolt", -50, -97);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 50;
    t.sound_x = 70;
    t.stop_x = 93;
    t.extract_x = 92;
    t.insert_x = 94;
    t.end_x = 95;
    t.close_speed = 55;
    t.is_cocking_ready_degree = -1.5;
    t.physics_force_x = -30;
    t.physics_force_y = -60;
    g.bolt.mech = t;

    // The cocker stands on the bolt but does not ride with it; its group hangs 120 behind and
    // 49 below it.
    g.cocker = {0, 0, 120, 49, {1, 1}, {false, false}, std::nullopt, "cocker"};

    // The hand draws the bolt by an image-less 60 x 60 handle 70 ahead of it and 2 below.
    g.cockhandle = fixedChargingHandle(-70, 2, false);
    g.cockhandle.noImage = true;
    g.cockhandle.noImageWidth = g.cockhandle.noImageHeight = 60;
    g.cockhandle.finish = Finish::Neither;
    g.cockhandle.info->hint_offset_x = 6;
    g.cockhandle.info->hint_offset_y = 7;

    // One unit square: engaged 1 below its rest while it holds the bolt open, pushed 4 below
    // it to let it go.
    g.boltstop = slidingBoltStop("pushdown", 116, -9, 1, 1, 1, 4, false,
                                 partInfo("ボルトストップ", "Bolt stop", -10, 0, false, -230, -80));

    g.body["receiverinner"] =
        framePart("receiverinner", 0, 0, Finish::Neither,
                  partInfo("インナーレシーバー", "Inner receiver", 0, 0, false));
    g.body["receiverinner"].at.from = "magwell";
}

// The barrel hung by its rear end, its marker 40 behind that end on its line, and the muzzle
// screwed on its front end, threaded by default. The fire point lies on the screen's middle.
void ia2Barrel(Ia2Rifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-110, -83, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = -145;
    p.insert_y = -83;
    p.firepoint_x = 0;
    p.firepoint_y = -83;
    rifleMuzzleFire(p);
    p.firepoint_trim_suppress_x = -5;
    p.firepoint_trim_suppress_y = -5;
    p.fire_scale = 0.8;
    b.defaultIsScrew = 1;
    b.markerDx = -150;
    b.markerSize = 20;
    b.info = partInfo("バレル", "Barrel", 0, 0, false);

    // The muzzle meets the barrel's front end and takes both of its item offsets.
    g.muzzle.dx = 0;
    g.muzzle.dy = -83;
    g.muzzle.readOffsetY = true;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 0, true);
}

}  // namespace layouts
