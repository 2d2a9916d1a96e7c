// The template's butt stock: a body that folds through 20 frames and a butt that slides out in
// four stops, built by the host's stock builder from these parameters.
#include "layouts/families/modular_carbine/modular_carbine.hpp"

namespace layouts {

// foldingTelescopicStock later overwrites most of these numbers for the members that call it, but
// leaves the type, anchor, sheet layouts, butt offsets and lever fields as set here.
void modularCarbineStock(ModularCarbine& g) {
    host::StockParams& s = g.stock;
    s.type = "foldingTelescopic";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 70;
    s.y = 0;
    // The 3 by 7 grid has 21 cells for 20 frames, so one cell is spare. At 450 by 210 a frame, the
    // grid covers 1350 by 1470.
    s.stock_sprite_num = 20;
    s.stock_sprite_width = 450;
    s.stock_sprite_height = 210;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = 3;
    s.stock_sprite_rows = 7;
    s.stock_touch_width = 40;
    s.stock_touch_height = 100;
    s.stock_touch_offsetX = 240;
    s.stock_touch_offsetY = -50;
    s.stock_shadow_sprite_width = 245;
    s.stock_shadow_sprite_height = 125;
    s.butt_sprite_num = 3;
    s.butt_sprite_width = 450;
    s.butt_sprite_height = 210;
    s.butt_sprite_layout = "horizontal";
    s.butt_sprite_cols = 1;
    s.butt_sprite_rows = 3;
    s.butt_offsetX = 0;
    s.butt_offsetY = 0;
    s.butt_touch_width = 40;
    s.butt_touch_height = 150;
    s.butt_touch_offsetX = 425;
    s.butt_touch_offsetY = -10;
    s.butt_distanceX = 100;
    s.butt_step = 4;
    s.butt_shadow_sprite_width = 245;
    s.butt_shadow_sprite_height = 125;
    // No lever piece: its count and sizes are zero, and modularCarbineRestack names none.
    s.lever_sprite_num = 0;
    s.lever_sprite_width = s.lever_sprite_height = 0;
    s.lever_sprite_layout = "horizontal";
    s.lever_sprite_cols = s.lever_sprite_rows = 0;
    s.lever_offsetX = s.lever_offsetY = 0;
    g.stockInfo = partInfo("バットストック", "Butt stock", 350, -30, true);
}

void modularCarbineAccessories(ModularCarbine& g) {
    // Must name the part that carries the rails, which modularCarbineBody puts on the upper
    // receiver.
    g.accessory.mountCategory = "receiverupper";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace layouts
