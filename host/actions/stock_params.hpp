// The stock parameters a layout hands to the stock builder instead of drawing the stock.
#pragma once

#include <optional>
#include <string>

#include "host/fields.hpp"
#include "host/value.hpp"

namespace host {

// Plain data with defaults that describes a stock as sprite sheets: the stock's own sheet, and
// beside it a butt and a lever with their own frame counts, sizes, grids and offsets. The butt
// also carries a touch area, a shadow and travel values. Nothing here computes or checks anything,
// so a field that is left alone simply keeps the default written beside it.
struct StockParams {
    Value is_replace;
    std::string gun_id, category;
    // Optional, so that an id which was not given stays distinct from an empty one; gun_id and
    // category have no such difference.
    std::optional<std::string> parts_id;
    Value is_changeable;
    std::optional<std::string> pattern_id;
    std::string type = "fixed";  // "fixed", "folding" ...
    double anchorX = 0, anchorY = 0.5, x = 0, y = 0;
    // The stock defaults to a sheet of one frame in one column and one row, while its frame size
    // starts at 0.
    int stock_sprite_num = 1;
    double stock_sprite_width = 0, stock_sprite_height = 0;
    std::string stock_sprite_layout = "horizontal";
    int stock_sprite_cols = 1, stock_sprite_rows = 1;
    double stock_touch_width = 0, stock_touch_height = 0;
    double stock_touch_offsetX = 0, stock_touch_offsetY = 0;
    double stock_shadow_sprite_width = 0, stock_shadow_sprite_height = 0;
    // Unlike the stock, the butt and the lever default to zero frames, columns and rows, so
    // untouched fields describe no picture for them.
    int butt_sprite_num = 0;
    double butt_sprite_width = 0, butt_sprite_height = 0;
    int butt_sprite_cols = 0, butt_sprite_rows = 0;
    double butt_offsetX = 0, butt_offsetY = 0;
    double butt_touch_width = 0, butt_touch_height = 0;
    double butt_touch_offsetX = 0, butt_touch_offsetY = 0;
    double butt_distanceX = 0;
    int butt_step = 0;
    double butt_shadow_sprite_width = 0, butt_shadow_sprite_height = 0;
    std::string butt_sprite_layout = "horizontal";
    int lever_sprite_num = 0;
    double lever_sprite_width = 0, lever_sprite_height = 0;
    int lever_sprite_cols = 0, lever_sprite_rows = 0;
    double lever_offsetX = 0, lever_offsetY = 0;
    std::string lever_sprite_layout = "horizontal";
};
// Repeats the struct's members by name in the order of their declaration; a member added above
// does not enter this list by itself.
GUNSIM_FIELDS(StockParams, is_replace, gun_id, category, parts_id, is_changeable, pattern_id, type,
              anchorX, anchorY, x, y, stock_sprite_num, stock_sprite_width, stock_sprite_height,
              stock_sprite_layout, stock_sprite_cols, stock_sprite_rows, stock_touch_width,
              stock_touch_height, stock_touch_offsetX, stock_touch_offsetY,
              stock_shadow_sprite_width, stock_shadow_sprite_height, butt_sprite_num,
              butt_sprite_width, butt_sprite_height, butt_sprite_cols, butt_sprite_rows,
              butt_offsetX, butt_offsetY, butt_touch_width, butt_touch_height, butt_touch_offsetX,
              butt_touch_offsetY, butt_distanceX, butt_step, butt_shadow_sprite_width,
              butt_shadow_sprite_height, butt_sprite_layout, lever_sprite_num, lever_sprite_width,
              lever_sprite_height, lever_sprite_cols, lever_sprite_rows, lever_offsetX,
              lever_offsetY, lever_sprite_layout)

}  // namespace host
