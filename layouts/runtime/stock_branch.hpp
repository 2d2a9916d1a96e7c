// The stock: the layout hands its parameters to the stock builder instead of drawing it.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/geometry.hpp"
#include "host/actions/stock/params.hpp"
#include "host/part_info.hpp"
#include "layouts/runtime/gun_layout.hpp"

namespace layouts {

// What the fitted stock's item record adds to the layout's parameters. By default nothing: every
// stock of the gun is built from the same parameters.
struct StockFromItem {
    // The item's offsetX and offsetY (each where it gives one) move the stock and its pieces,
    // and come off the label's offsets, so the label stays where the default stock's is.
    bool movedKeepingLabel = false;
    // A piece block the item's record holds (the fields "butt_sprite_num" ..., "cheek_sprite_num"
    // ...: every field of a block named by the piece) is built from the record, field by field
    // over the layout's: a stock with a butt or cheek piece the gun's parameters do not describe.
    // A variant (parent_parts_id) takes its parent's blocks first, then its own.
    bool piecesFromItem = false;
    // The item's offsetX and offsetY (each where it gives one) come off the label's offsets
    // while the stock stays where the parameters put it.
    bool infoLessItemOffsets = false;
};

// The stock parameters with the piece blocks that `raw`, an item's whole record, holds: a block
// counts as given where the record has its "<piece>_sprite_num"; each of its fields the record
// has replaces the parameters' own.
void takePieceBlocks(host::StockParams& p, const nlohmann::json& raw);

// A touch area on a stock piece: its size and its place from the piece.
struct StockTouch {
    double width, height, offsetX, offsetY;
};

// The parameters of a stock of kind `type` whose body is one frame of `frame` (its shadow
// `shadow`), hung by its left edge's middle at (x, y) from the screen centre; every other piece
// is left empty, its sheet laid out side by side, for the caller to fill.
host::StockParams oneFrameStock(const char* type, double x, double y, engine::Point frame,
                                engine::Point shadow);

// A piece of the stock of one frame of w by h (its sheet laid out as `layout`) at (dx, dy) from
// the stock; the caller gives it what the stock's kind says of its touch area and travel.
host::StockPiece oneFramePiece(double w, double h, double dx, double dy, const char* layout);
// The same piece with no touch area, no travel and no step, hung by its top left corner: it
// stands still. 1 by 1 at no offset it stands for a piece the stock does not have.
host::StockPiece stillPiece(double w, double h, double dx, double dy, const char* layout);

// A cheek piece of one frame of `frame`, at (dx, dy) from the stock, worked by a drag on `touch`:
// it moves by `distance` and turns to `endDegree` in `steps` steps about `anchor`.
host::StockPiece oneFrameCheek(engine::Point frame, double dx, double dy, StockTouch touch,
                               engine::Point distance, engine::Point anchor, double endDegree,
                               double steps);

// x and y of the template are offsets from the screen centre.
Branch stockBranch(host::StockParams stock, host::PartInfo info, StockFromItem fromItem = {});

}  // namespace layouts
