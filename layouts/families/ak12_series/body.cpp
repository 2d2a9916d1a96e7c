// The template's barrel group and still body: the barrel hung by its front end with its marker
// at its rear, railed underneath, the muzzle device at the barrel's front end; the railed hand
// guard, magazine well, gas-tube cover and mounter moved by their fitted items; the railed
// upper receiver, the inner receiver, the side rail, the lower receiver with its near image, the
// cleaning rod, the grip, the front sight and the leaf rear sight on its base.
#include "layouts/families/ak12_series/ak12_series.hpp"
#include "layouts/runtime/leaf_rear_sight.hpp"

namespace layouts {

void ak203Barrel(RailedRifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-11, -99, std::nullopt};
    b.rails = host::Strings{"bottom,-405,-270,28"};
    host::BarrelPoints& p = b.points;
    p.insert_x = -50;
    p.insert_y = -76;
    p.firepoint_x = -480;
    p.firepoint_y = -76;
    p.firepoint_trim_x = 0;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = 5;
    p.firepoint_trim_suppress_y = -5;
    p.firepoint_move_width = 10;
    p.fire_scale = 1.4;
    p.fire_suppress_scale = 0.2;
    b.defaultIsScrew = 1;
    b.markerDx = -12;
    b.markerSize = 20;
    b.info = partInfo("バレル", "Barrel", -320, 10, true);

    g.muzzle.dy = -79;
    g.muzzle.info = partInfo("マズル", "Muzzle", -20, 0, true);
}

void ak203Body(RailedRifle& g) {
    // Side, from, to and offset, from the hand guard's place before its item moves it.
    PartSpec handguard =
        movedByItem(framePart("handguard", -24, -84, Finish::OptionThenShadow,
                              partInfo("ハンドガード", "Handguard", -100, 20, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    handguard.rails = host::Strings{"top,-210,-70,-43", "bottom,-200,-69,42"};

    PartSpec upper =
        framePart("receiverupper", 138, -104, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", 0, -50, true), true);
    upper.rails = host::Strings{"top,-130,95,-22"};

    PartSpec siderail = framePart("siderail", -175, -99, Finish::OptionOnly,
                                  partInfo("サイドレイル", "Side rail", -40, 0, true));
    siderail.rails = host::Strings{"left,-33,33,3"};

    PartSpec grip = framePart("grip", 197, -33, Finish::ShadowOnly,
                              partInfo("グリップ", "Grip", 70, 70, true), true);
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";

    PartSpec frontsight = framePart("frontsight", -509, -88, Finish::ShadowOnly,
                                    partInfo("フロントサイト", "Front sight", 20, -50, false));
    frontsight.anchor = engine::Point{0, 0.5};
    frontsight.touch = "frontsight";

    PartSpec rearsightBase = framePart("rearsight_base", -66, -134, Finish::Neither);
    rearsightBase.anchor = engine::Point{0.054, 0.555};

    g.body = {
        {"handguard", handguard},
        {"magwell",
         movedByItem(framePart("magwell", 30, -11, Finish::ShadowOnly,
                               partInfo("マガジンウェル", "Magazine well", -20, 40, false), true))},
        {"frontsight", frontsight},
        {"rearsight_base", rearsightBase},
        // 13 towards the muzzle in 15 settings, each turning it a quarter degree back and
        // lifting it by its own amount.
        {"rearsight", leafRearSight(-27, -133, 13, 15, -0.25,
                                    {0, 0, -1, -1, -1, -1, -1, -1, -2, -2, -2, -2, -2, -2, -2})},
        {"receiverupper", upper},
        {"receiverinner", framePart("receiverinner", 87, -105, Finish::Neither)},
        {"siderail", siderail},
        {"cover", movedByItem(framePart(
                      "cover", -203, -106, Finish::ShadowThenOption,
                      partInfo("ガスチューブカバー", "Gastube cover", 0, -50, false), true))},
        {"mounter", movedByItem(framePart("mounter", 90, -80, Finish::ShadowThenOption,
                                          partInfo("アクセサリーマウンター", "Accessory mounter",
                                                   -90, -120, false)))},
        {"receiverlower",
         framePart("receiverlower", 101, -63, Finish::ShadowOnly,
                   partInfo("ロワーレシーバー", "Lower receiver", -90, 10, true), true)},
        {"guide", framePart("guide", -350, -60, Finish::Neither,
                            partInfo("クリーニングロッド", "Cleaning rod", 0, 0, false))},
        {"grip", grip},
    };
    // The lower receiver's near wall is drawn again over the magazine well and the bolt.
    g.nearImages["receiverlower"] = {};
}

void ak203Stock(RailedRifle& g) {
    // One still stock piece and a five-frame butt that slides out 100 over five stops.
    host::StockParams& s = g.stock;
    s.type = "telescopic";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 288;
    s.y = -51;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 207;
    s.stock_sprite_height = 44;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_shadow_sprite_width = 129;
    s.stock_shadow_sprite_height = 48;
    s.butt_sprite_num = 5;
    s.butt_sprite_width = 227;
    s.butt_sprite_height = 163;
    s.butt_sprite_layout = "vertical";
    s.butt_sprite_cols = 1;
    s.butt_sprite_rows = 5;
    s.butt_offsetX = 15;
    s.butt_offsetY = 57;
    s.butt_touch_width = 200;
    s.butt_touch_height = 170;
    s.butt_touch_offsetX = 104;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 100;
    s.butt_step = 5;
    s.butt_shadow_sprite_width = 138;
    s.butt_shadow_sprite_height = 107;
    g.stockInfo = partInfo("バットストック", "Butt stock", 140, -10, true);
}

}  // namespace layouts
