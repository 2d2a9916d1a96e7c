// The template's folding stock, one sprite of twenty frames folding it along the receiver, and
// the labels that follow the fitted stock and hand guard.
#include "layouts/families/galil/galil.hpp"

namespace layouts {

void galilStock(GalilRifle& g) {
    host::StockParams& s = g.stock;
    s.type = "folding";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = -13;
    s.y = -28;
    s.stock_sprite_num = 20;
    s.stock_sprite_width = 635;
    s.stock_sprite_height = 190;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = 3;
    s.stock_sprite_rows = 7;
    s.stock_touch_width = 70;
    s.stock_touch_height = 100;
    s.stock_touch_offsetX = 320;
    s.stock_touch_offsetY = -46;
    s.stock_shadow_sprite_width = s.stock_shadow_sprite_height = 1;
    s.butt_sprite_cols = s.butt_sprite_rows = 0;
    s.lever_sprite_cols = s.lever_sprite_rows = 0;
    g.stockInfo = partInfo("バットストック", "Butt stock", 420, 0, true);

    // The shorter stocks stand their label nearer the receiver, and so does the long hand
    // guard's; a missing part counts as the default one.
    g.offsetRules.push_back(
        {"stock", 420, std::nullopt, {{{"stock02", "stock03", "stock04"}, 126, std::nullopt}}});
    g.offsetRules.push_back(
        {"handguard", 30, std::nullopt, {{{"handguard04"}, -30, std::nullopt}}});
}

}  // namespace layouts
