// The line's stocks: the template's folding stock, 20 frames on a 3 by 7 sheet folded by its
// touch area, and the short members' telescopic stock.
#include "layouts/families/apc9/apc9.hpp"

namespace layouts {

host::StockParams& apc9StockPiece(Apc9Gun& g, const char* type, engine::Point at,
                                  engine::Point frame, engine::Point shadowFrame) {
    host::StockParams& s = g.stock;
    s = host::StockParams{};
    s.type = type;
    s.x = at.x;
    s.y = at.y;
    s.stock_sprite_width = frame.x;
    s.stock_sprite_height = frame.y;
    s.stock_shadow_sprite_width = shadowFrame.x;
    s.stock_shadow_sprite_height = shadowFrame.y;
    return s;
}

void apc9Stock(Apc9Gun& g) {
    host::StockParams& s = apc9StockPiece(g, "folding", {-285, -22}, {790, 300}, {395, 150});
    s.stock_sprite_num = 20;
    s.stock_sprite_cols = 3;
    s.stock_sprite_rows = 7;
    s.stock_touch_width = 50;
    s.stock_touch_height = 100;
    s.stock_touch_offsetX = 430;
    s.stock_touch_offsetY = -70;
    g.stockInfo = partInfo("バットストック", "Butt stock", 500, -70, true);
}

void apc9TelescopicStock(Apc9Gun& g) {
    // The folding stock's place, 360 further back and 82 higher, behind the moved action.
    host::StockParams& s =
        apc9StockPiece(g, "telescopic", {-285 + 360 + 70, -22 - 82}, {67, 113}, {58, 79});
    // The butt slides 296 back in 200 steps.
    s.butt_sprite_num = 1;
    s.butt_sprite_width = 467;
    s.butt_sprite_height = 217;
    s.butt_sprite_cols = s.butt_sprite_rows = 1;
    s.butt_offsetX = -332;
    s.butt_offsetY = 90;
    s.butt_touch_width = 60;
    s.butt_touch_height = 228;
    s.butt_touch_offsetX = 440;
    s.butt_touch_offsetY = -3;
    s.butt_distanceX = 296;
    s.butt_distanceY = 0;
    s.butt_step = 200;
    s.butt_shadow_sprite_width = 257;
    s.butt_shadow_sprite_height = 136;
    // The lever that frees the butt: five frames in a row.
    s.lever_sprite_num = 5;
    s.lever_sprite_width = 67;
    s.lever_sprite_height = 113;
    s.lever_sprite_cols = 5;
    s.lever_sprite_rows = 1;
    s.lever_offsetX = 34;
    s.lever_offsetY = 0;
    s.lever_marginX = 0;
    s.lever_distanceY = 0;
    g.stockInfo = partInfo("バットストック", "Butt stock", 180, 0, true);
}

}  // namespace layouts
