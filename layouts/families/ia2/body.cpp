// The template's still body and sights: the receivers, the magwell, the receiver pin, the hand
// guard and fore-end moved by their fitted items, the barrel cover, gas block and mounter, the
// side and bottom rails, the swivel ring, the grip, the front sight that shows its hint and the
// rear sight that slides along its base.
#include "layouts/families/ia2/ia2.hpp"
#include "layouts/runtime/leaf_rear_sight.hpp"

namespace layouts {

namespace {

// A part that carries one rail: side, from, to and offset, from the part's place.
PartSpec railed(PartSpec s, const char* rail) {
    s.rails = host::Strings{rail};
    return s;
}

// A rail the gun files by its place alone: it carries no category and no part id.
PartSpec bareRail(PartSpec s, const char* rail) {
    s.filesIdentity = false;
    return railed(std::move(s), rail);
}

}  // namespace

void ia2Body(Ia2Rifle& g) {
    PartSpec handguard =
        movedByItem(framePart("handguard", -111, -76, Finish::OptionThenShadow,
                              partInfo("ハンドガード", "Handguard", -120, 0, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    PartSpec foreend =
        movedByItem(framePart("foreend", -152, -1, Finish::ShadowOnly,
                              partInfo("フォアグリップ", "Foregrip", 0, 0, true), true));
    PartSpec frontsight = framePart("frontsight", -320, -90, Finish::ShadowOnly,
                                    partInfo("フロントサイト", "Front sight", 50, -100, false));
    frontsight.anchor = engine::Point{0, 0.5};
    frontsight.touch = "frontsight";
    // The rear sight keeps no information record: the hint and customisation screens pass it.
    PartSpec rearsight = slidingRearSight(269, -110, 299, -105);

    const std::pair<const char*, PartSpec> parts[] = {
        {"receiverupper",
         railed(framePart("receiverupper", 25, -117, Finish::ShadowThenOption,
                          partInfo("ダストカバー", "Dust cover", 0, -50, true), true),
                "top,-138,136,-18")},
        {"receiverlower",
         framePart("receiverlower", 106, -91, Finish::ShadowOnly,
                   partInfo("ロワーレシーバー", "Lower receiver", 0, 20, true), true)},
        {"magwell", framePart("magwell", 4, -61, Finish::ShadowOnly,
                              partInfo("マグウェル", "Magwell", -40, 20, true), true)},
        {"unit", framePart("unit", 55.5, -51.5, Finish::OptionOnly,
                           partInfo("Receiver Pin", "Receiver Pin", 0, 0, false))},
        {"handguard", handguard},
        {"cover", railed(framePart("cover", -284, -120, Finish::ShadowThenOption,
                                   partInfo("バレルカバー", "Barrel cover", 0, -50, true), true),
                         "top,-116,168,-15")},
        {"gasblock", framePart("gasblock", -295, -114, Finish::ShadowThenOption,
                               partInfo("ガスブロック", "Gasblock", 0, 0, false))},
        {"mounter",
         framePart("mounter", 126, -89, Finish::ShadowThenOption,
                   partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false), true)},
        {"siderail", bareRail(framePart("siderail", -341, -79, Finish::OptionOnly,
                                        partInfo("サイドレイル", "Side rail", -50, 0, true)),
                              "left,-77,71,2")},
        {"bottomrail", bareRail(framePart("bottomrail", -340, -48, Finish::ShadowThenOption,
                                          partInfo("ボトムレイル", "Bottom rail", 20, 40, true)),
                                "bottom,-73,75,10")},
        {"swivel", framePart("swivel", -472, -83, Finish::Neither,
                             partInfo("スイベルリング", "Swivel ring", 0, 0, false))},
        {"grip", framePart("grip", 106, 38, Finish::ShadowOnly,
                           partInfo("グリップ", "Grip", 20, 10, true), true)},
        {"foreend", foreend},
        {"frontsight", frontsight},
        {"rearsight", rearsight},
    };
    for (const auto& [category, spec] : parts) g.body[category] = spec;
}

// The folding stock, one sprite of 20 frames of 760 x 300 folded by a drag on its 70 x 100 touch
// area, with no butt and no lever; the accessories go on the hand guard, which carries no rails:
// the rails nearest it and its own top edge carry them.
void ia2Furniture(Ia2Rifle& g) {
    host::StockParams& s = g.stock;
    s = host::StockParams{};
    s.type = "folding";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = -152;
    s.y = 1;
    s.stock_sprite_num = 20;
    s.stock_sprite_width = 760;
    s.stock_sprite_height = 300;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = 3;
    s.stock_sprite_rows = 7;
    s.stock_touch_width = 70;
    s.stock_touch_height = 100;
    s.stock_touch_offsetX = 410;
    s.stock_touch_offsetY = -50;
    s.stock_shadow_sprite_width = 380;
    s.stock_shadow_sprite_height = 150;
    s.butt_sprite_num = 0;
    s.butt_sprite_width = s.butt_sprite_height = 0;
    s.butt_sprite_layout = "horizontal";
    s.butt_sprite_cols = s.butt_sprite_rows = 0;
    s.butt_offsetX = s.butt_offsetY = 0;
    s.butt_touch_width = s.butt_touch_height = 0;
    s.butt_touch_offsetX = s.butt_touch_offsetY = 0;
    s.butt_distanceX = 0;
    s.butt_step = 0;
    s.butt_shadow_sprite_width = s.butt_shadow_sprite_height = 0;
    s.lever_sprite_num = 0;
    s.lever_sprite_width = s.lever_sprite_height = 0;
    s.lever_sprite_layout = "horizontal";
    s.lever_sprite_cols = s.lever_sprite_rows = 0;
    s.lever_offsetX = s.lever_offsetY = 0;
    g.stockInfo = partInfo("バットストック", "Butt stock", 450, -70, true);

    g.accessory.mountCategory = "handguard";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace layouts
