// The template's still body and sights: the receivers, the hand guard moved by its fitted item
// and railed on three sides, the trigger guard, the barrel guide ahead of the upper receiver,
// the grip moved by its item, and the front sight that folds to the left about its foot.
#include "layouts/families/g28/g28.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

void g28Body(G28Rifle& g) {
    // The hand guard's top rail meets the receiver's end to end, 8 behind the centre.
    PartSpec handguard =
        movedByItem(framePart("handguard", -6, -72.5, Finish::OptionThenShadow,
                              partInfo("ハンドガード", "Handguard", -230, 0, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    handguard.rails = host::Strings{"top,-380,-2,-36", "left,-315,-4,13", "bottom,-315,-4,48"};

    PartSpec upper =
        framePart("receiverupper", 120, -70, Finish::ShadowOnly,
                  partInfo("アッパーレシーバー", "Upper receiver", 0, -50, true), true);
    upper.rails = host::Strings{"top,-128,105,-39"};

    PartSpec grip = movedByItem(framePart("grip", 193, -26, Finish::ShadowOnly,
                                          partInfo("グリップ", "Grip", 100, 60, true), true));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";

    PartSpec frontsight =
        flipSight("frontsight", -414, -108, "rotation_left", 0, Finish::ShadowOnly,
                  partInfo("フロントサイト", "Front sight", 0, 0, false));
    frontsight.anchor = engine::Point{0.41, 0.95};

    const std::pair<const char*, PartSpec> parts[] = {
        {"receiverupper", upper},
        {"receiverlower",
         framePart("receiverlower", 150, -21, Finish::ShadowOnly,
                   partInfo("ロワーレシーバー", "Lower receiver", -100, 10, true), true)},
        {"handguard", handguard},
        {"triggerguard",
         framePart("triggerguard", 155, 41, Finish::ShadowOnly,
                   partInfo("トリガーガード", "Trigger guard", 10, 30, true), true)},
        {"cover", framePart("cover", -73, -62.5, Finish::ShadowOnly,
                            partInfo("バレルガイド", "Barrel Guide", 0, 0, false))},
        {"grip", grip},
        {"frontsight", frontsight},
    };
    for (const auto& [category, spec] : parts) g.body[category] = spec;
}

// The tactical stock: a still body, a butt of five frames that slides 120 back in steps of 30,
// a cheek piece on the butt that rises 16 in steps of 10 and a release lever; the accessories go on
// the upper receiver's rail and the hand guard's three.
void g28Furniture(G28Rifle& g) {
    host::StockParams& s = g.stock;
    s = host::StockParams{};
    s.type = "tactical4monopod";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 298;
    s.y = -60;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 268;
    s.stock_sprite_height = 52;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_touch_width = s.stock_touch_height = 0;
    s.stock_touch_offsetX = s.stock_touch_offsetY = 0;
    s.stock_shadow_sprite_width = 162;
    s.stock_shadow_sprite_height = 53;
    s.butt_sprite_num = 5;
    s.butt_sprite_width = 283;
    s.butt_sprite_height = 168;
    s.butt_sprite_layout = "horizontal";
    s.butt_sprite_cols = 1;
    s.butt_sprite_rows = 5;
    s.butt_offsetX = 33;
    s.butt_offsetY = 55;
    s.butt_touch_width = 288;
    s.butt_touch_height = 163;
    s.butt_touch_offsetX = 140;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 120;
    s.butt_distanceY = 0;
    s.butt_step = 30;
    s.butt_shadow_sprite_width = 212;
    s.butt_shadow_sprite_height = 97;
    host::StockPiece cheek = oneFramePiece(156, 112, 161, 15, "horizontal");
    cheek.touch_width = 125;
    cheek.touch_height = 100;
    cheek.touch_offsetX = 68;
    cheek.touch_offsetY = -6;
    cheek.distanceY = 16;
    cheek.step = 10;
    // It stands on top of the butt, behind the body's end, and slides out with the butt.
    cheek.rides_butt = true;
    s.cheek = cheek;
    s.lever_sprite_num = 1;
    s.lever_sprite_width = 92;
    s.lever_sprite_height = 20;
    s.lever_sprite_layout = "horizontal";
    s.lever_sprite_cols = s.lever_sprite_rows = 1;
    s.lever_offsetX = 220;
    s.lever_offsetY = 21;
    // The two monopod sections are empty places.
    s.monopod = s.monopod2 = stillPiece(1, 1, 0, 0, "horizontal");
    g.stockInfo = partInfo("ストック", "Stock", 120, -10, true);

    g.accessory.mountCategory = "receiverupper";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace layouts
