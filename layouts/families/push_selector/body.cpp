// The template's still body: hand guard, magazine well, the accessory mounter on the receiver,
// the gas-tube cover that carries the accessories, the side and under rails, the receivers, the
// cleaning rod under the barrel, the grip, the front sight and the leaf rear sight on its base.
#include "host/parts.hpp"
#include "layouts/families/push_selector/push_selector.hpp"
#include "layouts/runtime/leaf_rear_sight.hpp"

namespace layouts {

void pushSelectorBody(PushSelectorRifle& g) {
    PartSpec handguard =
        movedByItem(framePart("handguard", -29, -91, Finish::ShadowThenOption,
                              partInfo("ハンドガード", "Handguard", -140, -20, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    handguard.touch = "handguard";
    g.body["handguard"] = handguard;
    g.body["magwell"] =
        movedByItem(framePart("magwell", 30, -11, Finish::ShadowOnly,
                              partInfo("マガジンウェル", "Magazine well", -20, 40, false), true));
    g.body["mounter"] = movedByItem(
        framePart("mounter", 116, -100, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", -90, -120, true)));
    g.body["cover"] = movedByItem(
        framePart("cover", -203, -106, Finish::ShadowThenOption,
                  partInfo("ガスチューブカバー", "Gastube cover", 0, -50, false), true));
    g.body["siderail"] = framePart("siderail", -132, -78, Finish::OptionOnly,
                                   partInfo("サイドレイル", "Side rail", 70, 20, true));
    g.body["bottomrail"] = framePart("bottomrail", -130, -49, Finish::ShadowThenOption,
                                     partInfo("アンダーレイル", "Under rail", 0, 60, true));
    g.body["receiverupper"] =
        framePart("receiverupper", 125, -108, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", 70, -50, true), true);
    g.body["receiverlower"] =
        framePart("receiverlower", 86, -82, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", 40, 30, true), true);
    g.body["receiverinner"] = framePart("receiverinner", 105, -83, Finish::Neither);

    // The cleaning rod hangs forward from its rear end. Its record names no category or part:
    // it is taken off with the request that built it all the same, so a refit leaves one rod.
    PartSpec unit = framePart("unit", -38, -64, Finish::ShadowOnly,
                              partInfo("クリーニングロッド", "Cleaning rod", 0, 0, false));
    unit.anchor = engine::Point{1, 0.5};
    unit.placed = [](Build&, engine::DisplayObject& rod) {
        host::PartRecord& rec = host::record(rod);
        rec.category.reset();
        rec.parts_id.reset();
    };
    g.body["unit"] = unit;

    PartSpec grip = framePart("grip", 86, -66, Finish::ShadowOnly,
                              partInfo("グリップ", "Grip", 120, 100, true), true);
    grip.anchor = engine::Point{0, 0};
    g.body["grip"] = grip;

    PartSpec frontsight = framePart("frontsight", -450, -108, Finish::ShadowOnly,
                                    partInfo("フロントサイト", "Front sight", 20, -50, true));
    frontsight.anchor = engine::Point{0, 0.5};
    frontsight.touch = "frontsight";
    g.body["frontsight"] = frontsight;

    PartSpec base = framePart("rearsight_base", -85, -143, Finish::Neither);
    base.anchor = engine::Point{0.12, 0.72};
    g.body["rearsight_base"] = base;
    // The leaf steps 23 towards the muzzle in 15 steps, dropping a unit twice on its way.
    g.body["rearsight"] = leafRearSight(-38, -153, 23, 15, -0.55,
                                        {0, 0, -1, -1, -1, -1, -1, -1, -2, -2, -2, -2, -2, -2, -2});
}

}  // namespace layouts
