// The template's folding stock, one sprite of twenty frames folding it along the receiver, and
// the labels that follow the fitted stock, hand guard and mounter.
#include "layouts/families/push_selector/push_selector.hpp"

namespace layouts {

void pushSelectorStock(PushSelectorRifle& g) {
    host::StockParams& s = g.stock;
    s.type = "folding";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = -56;
    s.y = -28;
    s.stock_sprite_num = 20;
    s.stock_sprite_width = 650;
    s.stock_sprite_height = 160;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = 3;
    s.stock_sprite_rows = 7;
    s.stock_touch_width = 70;
    s.stock_touch_height = 100;
    s.stock_touch_offsetX = 320;
    s.stock_touch_offsetY = -46;
    // The shadow is drawn at half the frame's size.
    s.stock_shadow_sprite_width = 325;
    s.stock_shadow_sprite_height = 80;
    s.butt_sprite_cols = s.butt_sprite_rows = 0;
    s.lever_sprite_cols = s.lever_sprite_rows = 0;
    g.stockInfo = partInfo("バットストック", "Butt stock", 420, 0, true);

    // The shorter stocks and the long hand guard stand their labels nearer the receiver; any
    // other fitted stock or hand guard takes the usual place, the default keeps its branch's.
    OffsetRule stock{"stock", 420, std::nullopt, {{{"stock02", "stock03"}, 150, std::nullopt}}};
    stock.onlyWhenFitted = true;
    g.offsetRules.push_back(stock);
    OffsetRule handguard{"handguard", -150, std::nullopt, {{{"handguard03"}, -300, std::nullopt}}};
    handguard.onlyWhenFitted = true;
    g.offsetRules.push_back(handguard);
    // The mounters that reach forward over the receiver lower their label; every restack
    // starts from the usual place, also for the default mounter.
    OffsetRule mounter{"mounter", -90, -120, {{{"mounter02", "mounter03"}, -90, -70}}};
    mounter.lookUpWithoutId = true;
    g.offsetRules.push_back(mounter);
}

}  // namespace layouts
