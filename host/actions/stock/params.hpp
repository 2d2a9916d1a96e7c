// The stock parameters a layout hands to the stock builder instead of drawing the stock.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "host/fields.hpp"
#include "host/value.hpp"

namespace host {

// A movable piece of a long stock beyond the body and butt: the cheek piece, a second lever,
// the two sections of a monopod. Sizes of zero mean the piece has no frames or no touch area;
// an unset field is one the stock's kind does not give.
struct StockPiece {
    int sprite_num = 0;
    double sprite_width = 0, sprite_height = 0;
    std::string sprite_layout = "horizontal";
    int sprite_cols = 0, sprite_rows = 0;
    double offsetX = 0, offsetY = 0;  // from the stock's position
    std::optional<double> touch_width, touch_height, touch_offsetX, touch_offsetY;
    std::optional<double> distanceX, distanceY;  // travel when worked
    std::optional<double> anchorX, anchorY, end_degree, step;
    // The piece is mounted on the sliding butt, not on the stock's body: it moves with the butt.
    std::optional<bool> rides_butt;
};
GUNSIM_FIELDS(StockPiece, sprite_num, sprite_width, sprite_height, sprite_layout, sprite_cols,
              sprite_rows, offsetX, offsetY, touch_width, touch_height, touch_offsetX,
              touch_offsetY, distanceX, distanceY, anchorX, anchorY, end_degree, step, rides_butt)

struct StockParams {
    Value is_replace;
    std::string gun_id, category;
    std::optional<std::string> parts_id;
    Value is_changeable;
    std::optional<std::string> pattern_id;
    std::string type = "fixed";  // "fixed", "folding", "telescopic", "foldingTelescopic" ...
    double anchorX = 0, anchorY = 0.5, x = 0, y = 0;
    int stock_sprite_num = 1;
    double stock_sprite_width = 0, stock_sprite_height = 0;
    std::string stock_sprite_layout = "horizontal";
    int stock_sprite_cols = 1, stock_sprite_rows = 1;
    double stock_touch_width = 0, stock_touch_height = 0;
    double stock_touch_offsetX = 0, stock_touch_offsetY = 0;
    double stock_shadow_sprite_width = 0, stock_shadow_sprite_height = 0;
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
    // A release lever's margin across and travel down, where the kind gives them.
    std::optional<double> lever_marginX, lever_distanceY;
    // The butt's travel down as it slides out: the long stocks with a monopod ("tacticalMonopod",
    // "tactical4monopod" ...), a butt running back along a slant ("foldingTelescopicWithCheek").
    std::optional<double> butt_distanceY;
    // A butt piece that turns about its own anchor ("withRest": the shoulder rest), between its
    // two angles; its touch area turns with it about the same point.
    std::optional<double> butt_anchorX, butt_anchorY, butt_start_degree, butt_end_degree;
    std::optional<double> butt_touch_anchorX, butt_touch_anchorY;
    std::optional<StockPiece> cheek, lever2, monopod, monopod2;
    // A fixed stock on a pipe (the tube it sits on): the pipe's place from the stock's. Unset:
    // the stock has no pipe.
    std::optional<double> pipe_offsetX, pipe_offsetY;
};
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
              lever_offsetY, lever_sprite_layout, lever_marginX, lever_distanceY, butt_distanceY,
              butt_anchorX, butt_anchorY, butt_start_degree, butt_end_degree, butt_touch_anchorX,
              butt_touch_anchorY, cheek, lever2, monopod, monopod2, pipe_offsetX, pipe_offsetY)

// The stocks whose body folds through its frames: "folding", and the folding telescopic kinds,
// which also slide their butt (and move a cheek piece) while unfolded.
inline bool stockFolds(const std::string& type) {
    return type == "folding" || type.starts_with("foldingTelescopic");
}
// "foldingTelescopicWithCheek2": its lever is part of the butt and rides it, not a release lever.
inline bool leverRidesButt(const std::string& type) {
    return type == "foldingTelescopicWithCheek2";
}
// The long stocks of a numbered monopod kind ("tactical4monopod", "tactical6monopod" ...) give a
// piece's step as a length between its stops, as the bolt actions read it; every other kind
// gives the number of stops its travel is divided into ("tacticalMonopod" too).
inline bool stepIsLength(const std::string& type) {
    static const std::string head = "tactical", tail = "monopod";
    if (type.size() <= head.size() + tail.size() || !type.starts_with(head) ||
        !type.ends_with(tail))
        return false;
    return std::all_of(type.begin() + long(head.size()), type.end() - long(tail.size()),
                       [](char c) { return c >= '0' && c <= '9'; });
}
// "tacticalCheekLever": its lever sits in the cheek piece, turns with it and frees it to turn.
inline bool leverRidesCheek(const std::string& type) {
    return type == "tacticalCheekLever";
}

}  // namespace host
