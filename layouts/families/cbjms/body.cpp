// The template's still body: the barrel nut, the foregrip (its "cover"), the side rail, the
// railed mounter, the receiver drawn twice, the back strap, the grip moved by its fitted item
// and the grip screw; then the telescopic stock and the accessories on the mounter.
#include "layouts/families/cbjms/cbjms.hpp"

namespace layouts {

void cbjmsBody(GripSafetySmg& g) {
    PartSpec mounter =
        framePart("mounter", 57, -201, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false));
    mounter.rails = host::Strings{"top,-190,190,-1"};
    PartSpec grip = movedByItem(framePart("grip", 57, -81, Finish::Neither,
                                          partInfo("グリップ", "Grip", 50, 70, true), true));
    grip.anchor = engine::Point{0, 0};

    const std::pair<const char*, PartSpec> parts[] = {
        {"barrelnut", framePart("barrelnut", -286, -144, Finish::ShadowOnly,
                                partInfo("バレルナット", "Barrel nut", 0, 0, false), true)},
        {"cover", framePart("cover", -141, 42, Finish::OptionThenShadow,
                            partInfo("フォアグリップ", "Foregrip", -50, -70, true), true)},
        {"siderail", framePart("siderail", -145, -145, Finish::OptionOnly,
                               partInfo("サイドレイル", "Side rail", -10, -40, true))},
        {"mounter", mounter},
        {"receiverupper", framePart("receiverupper", 40, -33, Finish::OptionThenShadow,
                                    partInfo("レシーバー", "Receiver", 20, -130, true), true)},
        {"receiverlower", framePart("receiverlower", 167, 41, Finish::ShadowThenOption,
                                    partInfo("バックストラップ", "Back strap", 30, 0, true), true)},
        {"grip", grip},
        {"gripscrew", framePart("gripscrew", -130, 29, Finish::Neither,
                                partInfo("留めビス", "Screw", 20, 10, true))},
    };
    for (const auto& [category, spec] : parts) g.body[category] = spec;
    // The receiver's near wall, at its own place, lifted over the bolt and the lockwork.
    g.nearImages["receiverupper"] = NearImage{};

    // The barrel nut shows only while no catalogue muzzle is fitted: the default muzzle, a
    // refused screw-on device or an id the catalogue does not know leave it in view.
    PlacementRule nut;
    nut.name = "barrelnut";
    nut.rows = {{{fittedAnyRecord("muzzle")}, std::nullopt, PlacementRule::Shown::Hidden},
                {{}, std::nullopt, PlacementRule::Shown::Shown}};
    g.placementRules = {nut};
}

// The telescopic stock: a butt of 744 x 279 sliding 480 back, worked by a 150 x 300 touch area
// 700 behind the stock's place, and a lever of five frames; the accessories go on the mounter,
// flip-up sights built folded down when their record says so.
void cbjmsFurniture(GripSafetySmg& g) {
    host::StockParams& s = g.stock;
    s = host::StockParams{};
    s.type = "telescopic";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = -355;
    s.y = 23;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = s.stock_sprite_height = 1;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_touch_width = s.stock_touch_height = 0;
    s.stock_touch_offsetX = s.stock_touch_offsetY = 0;
    s.stock_shadow_sprite_width = s.stock_shadow_sprite_height = 0;
    s.butt_sprite_num = 1;
    s.butt_sprite_width = 744;
    s.butt_sprite_height = 279;
    s.butt_sprite_layout = "horizontal";
    s.butt_sprite_cols = s.butt_sprite_rows = 1;
    s.butt_offsetX = s.butt_offsetY = 0;
    s.butt_touch_width = 150;
    s.butt_touch_height = 300;
    s.butt_touch_offsetX = 700;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 480;
    s.butt_distanceY = 0;
    s.butt_step = 0;
    s.butt_shadow_sprite_width = 393;
    s.butt_shadow_sprite_height = 164;
    s.lever_sprite_num = 5;
    s.lever_sprite_width = 61;
    s.lever_sprite_height = 48;
    s.lever_sprite_layout = "vertical";
    s.lever_sprite_cols = 1;
    s.lever_sprite_rows = 5;
    s.lever_offsetX = 513;
    s.lever_offsetY = -103;
    s.lever_marginX = 0;
    s.lever_distanceY = 0;
    g.stockInfo = partInfo("バットストック", "Butt stock", 0, 0, false);

    g.accessory.mountCategory = "mounter";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
    g.accessory.foldsFlipUpSights = true;
}

}  // namespace layouts
