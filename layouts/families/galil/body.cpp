// The template's still body: gas tube and block over the barrel, hand guard, magazine well,
// the side rail that carries the accessories, the receivers, the grip, and the flip sights. The
// front sight is built turned over to its start, the rear one stood up on its base.
#include "layouts/families/galil/galil.hpp"

namespace layouts {

namespace {

// A flip sight turning about its middle.
PartSpec centredFlipSight(const char* category, double dx, double dy, const char* type,
                          double startRotation, Finish finish, host::PartInfo info) {
    PartSpec s = flipSight(category, dx, dy, type, startRotation, finish, std::move(info));
    s.anchor = engine::Point{0.5, 0.5};
    return s;
}

}  // namespace

void galilBody(GalilRifle& g) {
    g.body["gastube"] =
        movedByItem(framePart("gastube", -156, -115, Finish::OptionOnly,
                              partInfo("ガスチューブ", "Gastube", 0, -70, true), true));
    g.body["gasblock"] = movedByItem(framePart("gasblock", -334, -107, Finish::ShadowThenOption,
                                               partInfo("ガスブロック", "Gasblock", 0, -30, true)));
    PartSpec handguard =
        movedByItem(framePart("handguard", -132, -73, Finish::OptionThenShadow,
                              partInfo("ハンドガード", "Handguard", 30, 60, true), true));
    handguard.touch = "handguard";
    g.body["handguard"] = handguard;
    g.body["magwell"] =
        movedByItem(framePart("magwell", 34, -12, Finish::ShadowOnly,
                              partInfo("マガジンウェル", "Magazine well", 0, 0, false)));
    g.body["mounter"] = framePart("mounter", -147, -86, Finish::ShadowThenOption,
                                  partInfo("サイドレール", "Side rail", -40, -10, true));
    g.body["receiverupper"] = movedByItem(
        framePart("receiverupper", 137, -110, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", -60, -60, true), true));
    g.body["receiverlower"] =
        framePart("receiverlower", 122, -49, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", -30, 10, true), true);
    g.body["receiverinner"] = framePart("receiverinner", 87, -105, Finish::Neither);
    PartSpec grip = movedByItem(framePart("grip", 188, -44, Finish::ShadowOnly,
                                          partInfo("グリップ", "Grip", 70, 70, true), true));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    g.body["grip"] = grip;
    // The front sight's label bears the gas block's names.
    g.body["frontsight"] =
        centredFlipSight("frontsight", -325, -144, "rotation_right180", 180, Finish::ShadowOnly,
                         partInfo("ガスブロック", "Gasblock", 0, 0, false));
    g.body["rbase"] = framePart("rbase", 220, -144, Finish::ShadowOnly,
                                partInfo("リアサイト", "Rear sight", 0, -40, true));
    g.body["rearsight"] =
        centredFlipSight("rearsight", 203, -147, "rotation_right", 90, Finish::Neither,
                         partInfo("リアサイト", "Rear sight", 30, -20, false));
}

}  // namespace layouts
