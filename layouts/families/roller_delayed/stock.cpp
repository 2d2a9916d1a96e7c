// The template's fixed stock and the label that follows the fitted one: "stock02" and its
// variants stand their label nearer the receiver and are restacked above their butt.
#include "layouts/families/roller_delayed/roller_delayed.hpp"

namespace layouts {

void rollerDelayedStock(RollerDelayedRifle& g) {
    host::StockParams& s = g.stock;
    s.type = "fixed";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 239;
    s.y = -16;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 338;
    s.stock_sprite_height = 163;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_shadow_sprite_width = 195;
    s.stock_shadow_sprite_height = 108;
    s.butt_sprite_cols = s.butt_sprite_rows = 0;
    s.lever_sprite_cols = s.lever_sprite_rows = 0;
    g.stockInfo = partInfo("ストック", "Stock", 200, 0, true);
    g.offsetRules.push_back({"stock", 200, 0, {{{"stock02"}, 160, 0}}});
}

RestackEntry stock02Tail() {
    RestackOrder then{raise("stock_closed"),     raise("stock_opened"),
                      withLayers("stock_butt"),  withLayers("stock_cheek"),
                      withLayers("stock"),       raise("stock_touch"),
                      raise("stock_butt_touch"), raise("stock_cheek_touch")};
    return ifFitted("stock", "stock02", std::move(then));
}

}  // namespace layouts
