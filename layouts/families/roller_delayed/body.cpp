// The template's still body: the receivers, hand guard, reinforcement, mounter, front sight,
// takedown lever and grip. The grip alone takes the hand.
#include "layouts/families/roller_delayed/roller_delayed.hpp"

namespace layouts {

// Each key in g.body is the category under which rollerDelayedLayout() makes the part's branch, so
// it must match the gun's createPartsList or the part is dropped. Parts that need fields beyond
// framePart()'s arguments are prepared as locals and copied into the map below; a change to a
// local after its copy would not reach the gun.
void rollerDelayedBody(RollerDelayedRifle& g) {
    PartSpec handguard = framePart("handguard", -247, -55, Finish::ShadowThenOption,
                                   partInfo("ハンドガード", "Handguard", 0, 40, true), true);
    handguard.itemOffsetX = handguard.itemOffsetY = true;
    PartSpec mounter =
        framePart("mounter", 70, -87, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", -60, -80, true));
    mounter.itemOffsetX = mounter.itemOffsetY = true;
    PartSpec frontsight = framePart("frontsight", -423, -87, Finish::ShadowOnly,
                                    partInfo("フロントサイト", "Front sight", 40, -80, true));
    frontsight.itemOffsetX = frontsight.itemOffsetY = true;
    // The one part here with isBody cleared; it must happen before the copy into g.body.
    frontsight.isBody = false;
    PartSpec grip = framePart("grip", 164, -16, Finish::ShadowOnly,
                              partInfo("グリップ", "Grip", 80, 110, true), true);
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";

    // The keys are distinct, so the order of these assignments does not affect what the map holds.
    g.body["receiverupper"] =
        framePart("receiverupper", 109, -52, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", -70, 0, true), true);
    // The inner receiver stands where the cocking tube does, and has no label.
    g.body["receiverinner"] = framePart("receiverinner", -229, -83, Finish::Neither);
    g.body["receiverlower"] =
        framePart("receiverlower", 182, 36, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", 20, -40, true), true);
    g.body["handguard"] = handguard;
    // The reinforcement is filed under "cover": lists and look-ups need that key, not the label's
    // wording.
    g.body["cover"] = framePart("cover", 175, -56, Finish::OptionOnly,
                                partInfo("レインフォースメント", "Reinforcement", -60, 0, false));
    g.body["mounter"] = mounter;
    g.body["frontsight"] = frontsight;
    g.body["takedownlever"] =
        framePart("takedownlever", 69, -11, Finish::Neither,
                  partInfo("テイクダウンレバー", "Takedown lever", -20, 30, false));
    g.body["grip"] = grip;
}

}  // namespace layouts
