// galilace's barrel group, still body and telescopic butt: a barrel hung by its rear end about a
// marker ahead of the chamber, a gas tube and a dust cover with top rails, a hand guard with rails
// on its side and underneath, a side rail for the accessories, a bayonet lug, fixed sights, and
// the labels that follow the fitted stock and hand guard. Nothing here takes a touch but the
// stock's own areas.
#include "layouts/guns/galilace.hpp"

namespace layouts {

void galilaceBarrel(GalilRifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-5, -83, std::nullopt};
    b.points.firepoint_y = -83;
    b.points.firepoint_trim_x = -160;
    b.info = partInfo("バレル", "Barrel", -370, 30, true);

    g.muzzle.dy = -83;
    g.muzzle.info = partInfo("マズル", "Muzzle", -40, 0, true);
}

void galilaceBody(GalilRifle& g) {
    g.body.clear();
    PartSpec gastube =
        movedByItem(framePart("gastube", -167, -120.5, Finish::OptionOnly,
                              partInfo("ガスチューブ", "Gastube", 0, -40, true), true));
    gastube.rails = host::Strings{"top,-116,117,-14"};
    g.body["gastube"] = gastube;
    // The label stands in one place whatever the fitted hand guard's offsets move it by.
    PartSpec handguard =
        movedByItem(framePart("handguard", -143, -79, Finish::OptionThenShadow,
                              partInfo("ハンドガード", "Handguard", 0, 30, true), true));
    handguard.infoLessItemOffsets = true;
    handguard.rails = host::Strings{"left,-104,45,1", "bottom,-104,45,29"};
    g.body["handguard"] = handguard;
    g.body["mounter"] = framePart("mounter", -147, -86, Finish::ShadowThenOption,
                                  partInfo("サイドレール", "Side rail", 0, 0, false));
    PartSpec upper =
        movedByItem(framePart("receiverupper", 100, -111, Finish::ShadowThenOption,
                              partInfo("ダストカバー", "Dust cover", -60, -60, true), true));
    upper.rails = host::Strings{"top,-145,55,-23"};
    g.body["receiverupper"] = upper;
    g.body["receiverlower"] =
        framePart("receiverlower", 89, -77, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", -50, 10, true), true);
    g.body["receiverinner"] = framePart("receiverinner", 87, -105, Finish::Neither);
    g.body["bayonet"] = framePart("bayonet", -301, -74, Finish::ShadowOnly,
                                  partInfo("バヨネットラグ", "Bayonet lug", 20, 50, true));
    g.body["frontsight"] = framePart("frontsight", -333, -112, Finish::ShadowOnly,
                                     partInfo("フロントサイト", "Front sight", 0, -60, true));
    g.body["rearsight"] = framePart("rearsight", 186, -148, Finish::Neither,
                                    partInfo("リアサイト", "Rear sight", 30, -20, true));
    g.body["grip"] = movedByItem(framePart("grip", 105, 3, Finish::ShadowOnly,
                                           partInfo("グリップ", "Grip", 80, 0, true), true));
}

void galilaceStock(GalilRifle& g) {
    // A one-frame body and a butt of five frames stacked vertically that slides 100 back over
    // six stops.
    host::StockParams& s = g.stock;
    s = host::StockParams{};
    s.type = "telescopic";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 250;
    s.y = -70;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 203;
    s.stock_sprite_height = 37;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_shadow_sprite_width = 129;
    s.stock_shadow_sprite_height = 46;
    s.butt_sprite_num = 5;
    s.butt_sprite_width = 219;
    s.butt_sprite_height = 148;
    s.butt_sprite_layout = "vertical";
    s.butt_sprite_cols = 1;
    s.butt_sprite_rows = 5;
    s.butt_offsetX = -3;
    s.butt_offsetY = 47;
    s.butt_touch_width = 210;
    s.butt_touch_height = 150;
    s.butt_touch_offsetX = 110;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 100;
    s.butt_step = 6;
    s.butt_shadow_sprite_width = 134;
    s.butt_shadow_sprite_height = 96;
    s.lever_sprite_layout = "horizontal";
    g.stockInfo = partInfo("バットストック", "Butt stock", 120, -10, true);

    // The shorter stocks and their variants stand the label nearer the receiver; the long hand
    // guard and its variants stand theirs at one place whatever its offsets. Any other hand
    // guard keeps its label where its offsets leave it, and a missing part reads as the default
    // one.
    g.offsetRules.clear();
    g.offsetRules.push_back(
        {"stock", 120, std::nullopt, {{{"stock02", "stock03", "stock04"}, 126, std::nullopt}}});
    OffsetRule handguard{
        "handguard",
        0,
        30,
        {{{"handguard04"}, -30, std::nullopt, true}, {{}, std::nullopt, std::nullopt}}};
    handguard.lessItemOffsets = OffsetRule::LessItemOffsets::Each;
    g.offsetRules.push_back(handguard);
}

}  // namespace layouts
