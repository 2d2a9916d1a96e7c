// The template's folding stock, one body of 20 frames with no butt or lever of its own, built by
// the host's stock builder from these parameters; and the accessories on the hand guard.
#include "layouts/families/g36/g36.hpp"

namespace layouts {

void g36cStock(G36Carbine& g) {
    host::StockParams& s = g.stock;
    s.type = "folding";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = -175;
    s.y = -9;
    s.stock_sprite_num = 20;
    s.stock_sprite_width = 660;
    s.stock_sprite_height = 230;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = 3;
    s.stock_sprite_rows = 7;
    s.stock_touch_width = 40;
    s.stock_touch_height = 100;
    s.stock_touch_offsetX = 370;
    s.stock_touch_offsetY = -55;
    s.stock_shadow_sprite_width = 350;
    s.stock_shadow_sprite_height = 135;
    s.butt_sprite_num = 0;
    s.butt_sprite_cols = s.butt_sprite_rows = 0;
    s.lever_sprite_num = 0;
    s.lever_sprite_cols = s.lever_sprite_rows = 0;
    g.stockInfo = partInfo("バットストック", "Butt stock", 500, 0, true);
}

void g36cAccessories(G36Carbine& g) {
    g.accessory.mountCategory = "handguard";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace layouts
