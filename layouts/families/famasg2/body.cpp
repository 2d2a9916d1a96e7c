// famasg2's still body over the line's: the receivers, the cheek guard ("cover"), the flame of
// the lower receiver, the mounter the accessories sit on, a handguard without touch, an unseen
// grip touch area, the sights, and the unseen push-up bolt stop.
#include "layouts/families/famasg2/famasg2.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"

namespace layouts {

void famasg2Furniture(Apc9Gun& g) {
    g.body.erase("siderail");
    g.body.erase("bottomrail");
    g.body.erase("receiverinner");

    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {-97, -114, std::nullopt};
    upper.rails.reset();
    upper.finish = Finish::ShadowThenOption;
    upper.info = partInfo("アッパーレシーバー", "Upper receiver", 0, 10, true);

    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {86, 22, std::nullopt};
    lower.finish = Finish::ShadowThenOption;
    lower.info = partInfo("ロワーレシーバー", "Lower receiver", -50, -40, true);

    PartSpec& handguard = g.body.at("handguard");
    handguard.at = {-380, -47, std::nullopt};
    handguard.anchor.reset();
    handguard.rails.reset();
    handguard.touch.reset();
    handguard.patterns = false;
    handguard.finish = Finish::ShadowThenOption;
    handguard.info = partInfo("ハンドガード", "Handguard", -20, 30, true);

    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-105, -156, std::nullopt};
    mounter.anchor.reset();
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", 50, -40, true);

    // The grip has no picture: a small unseen square by its top-left corner takes its touches.
    PartSpec grip = partAt("grip", 251, 138);
    grip.noImage = true;
    grip.noImageWidth = grip.noImageHeight = 5;
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    grip.info = partInfo("グリップ", "Grip", 80, 10, false);
    g.body["grip"] = grip;

    g.body["cover"] = framePart("cover", 243, -56, Finish::ShadowThenOption,
                                partInfo("チークガード", "Cheek guard", 0, -50, true));
    g.body["receiverlower_flame"] = framePart("receiverlower_flame", -95, -100, Finish::Neither);

    // The front sight slides 12 up from where it stands; the rear sight flips up to the left
    // about its foot from its start angle (as built), worked the other way round in y.
    PartSpec front = partAt("frontsight", -340, -143);
    front.type = "slide_up";
    front.touch = "frontsight";
    front.placed = [](Build&, engine::DisplayObject& part) {
        host::FlipSight slide;
        slide.start_y = part.y;
        slide.end_y = part.y - 12;
        host::record(part).mech = slide;
    };
    g.body["frontsight"] = front;
    PartSpec rear = partAt("rearsight", 3, -172);
    rear.anchor = engine::Point{0.06, 0.5};
    rear.type = "rotation_left";
    host::FlipSight flip;
    flip.start_rotation = 0;
    flip.is_reverse_y = true;
    rear.mech = flip;
    rear.touch = "rearsight";
    g.body["rearsight"] = rear;

    g.accessory.mountCategory = "mounter";
}

PartSpec famasg2BoltStop() {
    // Pushed up 4 from where it stands (engaged 1 below); it holds nothing open.
    return slidingBoltStop("pushup", 120, 90, 50, 70, 1, -4, true,
                           partInfo("ボルトストップ", "Bolt stop", -10, 0, false, 10, -20));
}

}  // namespace layouts
