/*
 * Turns a layout's stock template into a branch that completes a copy for each request and passes
 * it to the stock builder. On the way the fitted item's record may replace piece fields or shift
 * the stock and its label, as the StockFromItem flags choose. The take helpers read single JSON
 * fields, takePiece and takePieceBlocks group them by piece, and the functions at the end make
 * templates for layouts to pass in.
 */
#include "layouts/runtime/stock_branch.hpp"

#include <type_traits>

#include "layouts/runtime/build.hpp"

namespace layouts {

namespace {

// One field of a record, where the record gives it with the right kind of value.
template <class T>
void take(const nlohmann::json& raw, const std::string& key, T& into) {
    auto it = raw.find(key);
    if (it == raw.end()) return;
    // A value of the wrong kind is skipped without an error, so the field keeps what the layout
    // gave it.
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) into = it->template get<std::string>();
    } else if (it->is_number()) {
        into = it->template get<T>();
    }
}
// Overload for optional fields, chosen over the general one as the more specialised. A missing or
// non-numeric value leaves an empty optional empty instead of making it 0, so "not given" stays
// distinct from a given zero.
template <class T>
void take(const nlohmann::json& raw, const std::string& key, std::optional<T>& into) {
    T v = into.value_or(T{});
    if (raw.contains(key) && raw.at(key).is_number()) {
        take(raw, key, v);
        into = v;
    }
}

void takePiece(const nlohmann::json& raw, const std::string& piece,
               std::optional<host::StockPiece>& into) {
    const std::string k = piece + "_";
    // The sprite_num key opens the block: without it the piece's other keys are ignored and an
    // empty piece stays empty.
    if (!raw.contains(k + "sprite_num")) return;
    // Starting from the piece already there keeps each field the record omits; a piece the layout
    // lacks starts from StockPiece's defaults.
    host::StockPiece p = into.value_or(host::StockPiece{});
    take(raw, k + "sprite_num", p.sprite_num);
    take(raw, k + "sprite_width", p.sprite_width);
    take(raw, k + "sprite_height", p.sprite_height);
    take(raw, k + "sprite_layout", p.sprite_layout);
    take(raw, k + "sprite_cols", p.sprite_cols);
    take(raw, k + "sprite_rows", p.sprite_rows);
    take(raw, k + "offsetX", p.offsetX);
    take(raw, k + "offsetY", p.offsetY);
    take(raw, k + "touch_width", p.touch_width);
    take(raw, k + "touch_height", p.touch_height);
    take(raw, k + "touch_offsetX", p.touch_offsetX);
    take(raw, k + "touch_offsetY", p.touch_offsetY);
    take(raw, k + "distanceX", p.distanceX);
    take(raw, k + "distanceY", p.distanceY);
    take(raw, k + "anchorX", p.anchorX);
    take(raw, k + "anchorY", p.anchorY);
    take(raw, k + "end_degree", p.end_degree);
    take(raw, k + "step", p.step);
    into = p;
}

}  // namespace

void takePieceBlocks(host::StockParams& p, const nlohmann::json& raw) {
    if (!raw.is_object()) return;
    // The butt's fields sit directly in StockParams, not in a StockPiece, so they are listed here
    // by their full names under the same rule.
    if (raw.contains("butt_sprite_num")) {
        take(raw, "butt_sprite_num", p.butt_sprite_num);
        take(raw, "butt_sprite_width", p.butt_sprite_width);
        take(raw, "butt_sprite_height", p.butt_sprite_height);
        take(raw, "butt_sprite_layout", p.butt_sprite_layout);
        take(raw, "butt_sprite_cols", p.butt_sprite_cols);
        take(raw, "butt_sprite_rows", p.butt_sprite_rows);
        take(raw, "butt_offsetX", p.butt_offsetX);
        take(raw, "butt_offsetY", p.butt_offsetY);
        take(raw, "butt_touch_width", p.butt_touch_width);
        take(raw, "butt_touch_height", p.butt_touch_height);
        take(raw, "butt_touch_offsetX", p.butt_touch_offsetX);
        take(raw, "butt_touch_offsetY", p.butt_touch_offsetY);
        take(raw, "butt_distanceX", p.butt_distanceX);
        take(raw, "butt_step", p.butt_step);
        take(raw, "butt_shadow_sprite_width", p.butt_shadow_sprite_width);
        take(raw, "butt_shadow_sprite_height", p.butt_shadow_sprite_height);
    }
    takePiece(raw, "cheek", p.cheek);
    takePiece(raw, "lever2", p.lever2);
    takePiece(raw, "monopod", p.monopod);
    takePiece(raw, "monopod2", p.monopod2);
}

Branch stockBranch(host::StockParams stock, host::PartInfo info, StockFromItem fromItem) {
    return [stock, info, fromItem](Build& b, host::Request& r) {
        // The branch may run more than once, so it works on copies. The captured template keeps
        // its offsets from the centre, and no item's shift carries over into the next build.
        host::StockParams p = stock;
        p.is_replace = r.is_replace;
        p.gun_id = r.gun_id;
        p.category = r.category;
        p.parts_id = r.parts_id;
        p.is_changeable = r.is_changeable;
        p.pattern_id = r.pattern_id;
        p.x = b.cx() + stock.x;
        p.y = b.cy() + stock.y;
        host::PartInfo i = info;
        // The item is looked up only when a flag needs it. When the lookup gives null, the steps
        // below are skipped and the stock is built from the layout's parameters alone.
        const host::ItemRecord* item =
            fromItem.movedKeepingLabel || fromItem.piecesFromItem || fromItem.infoLessItemOffsets
                ? b.item(r.parts_id)
                : nullptr;
        if (item && fromItem.piecesFromItem) {
            // A variant has its parent's pieces, and its own where its record gives them.
            if (item->parent_parts_id)
                if (const host::ItemRecord* parent = b.item(item->parent_parts_id))
                    takePieceBlocks(p, parent->raw);
            // Applied second so that the variant wins. If the parent gives cheek_offsetX 10 and
            // cheek_offsetY 4, and the variant gives cheek_sprite_num and cheek_offsetX 12, the
            // cheek ends at 12 and 4. Only one level of parent is followed.
            takePieceBlocks(p, item->raw);
        }
        // Stock and label offset change by opposite amounts: an item offsetX of 30 adds 30 to p.x
        // and takes 30 off custom_offset_x. An offset the item does not give counts as 0.
        if (item && fromItem.movedKeepingLabel) {
            const double ox = item->offsetX.value_or(0), oy = item->offsetY.value_or(0);
            p.x += ox;
            p.y += oy;
            i.custom_offset_x -= ox;
            i.custom_offset_y -= oy;
        }
        // With both flags set, the block above has already taken the offsets off the label; the
        // second test keeps them from coming off twice.
        if (item && fromItem.infoLessItemOffsets && !fromItem.movedKeepingLabel) {
            i.custom_offset_x -= item->offsetX.value_or(0);
            i.custom_offset_y -= item->offsetY.value_or(0);
        }
        b.host.actions.stock.createParts(p);
        // The request's category serves as both the label's category and its key, so whatever
        // category the template's info carried is overwritten.
        i.category = r.category;
        b.host.partsInfo[r.category] = i;
    };
}

// Touch area, travel, anchor and step keep StockPiece's defaults here.
host::StockPiece oneFramePiece(double w, double h, double dx, double dy, const char* layout) {
    host::StockPiece p;
    p.sprite_num = p.sprite_cols = p.sprite_rows = 1;
    p.sprite_width = w;
    p.sprite_height = h;
    p.sprite_layout = layout;
    p.offsetX = dx;
    p.offsetY = dy;
    return p;
}

// The points serve as sizes, x for width and y for height. The position stays relative to the
// screen centre until stockBranch adds the centre, so callers must not add it themselves.
host::StockParams oneFrameStock(const char* type, double x, double y, engine::Point frame,
                                engine::Point shadow) {
    host::StockParams s;
    s.type = type;
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = x;
    s.y = y;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = frame.x;
    s.stock_sprite_height = frame.y;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_shadow_sprite_width = shadow.x;
    s.stock_shadow_sprite_height = shadow.y;
    s.butt_sprite_layout = "horizontal";
    s.lever_sprite_layout = "horizontal";
    return s;
}

host::StockPiece stillPiece(double w, double h, double dx, double dy, const char* layout) {
    host::StockPiece p = oneFramePiece(w, h, dx, dy, layout);
    // These zeros are assigned outright, so the piece does not depend on StockPiece's defaults for
    // them; end_degree is not set and keeps its default.
    p.touch_width = p.touch_height = p.touch_offsetX = p.touch_offsetY = 0;
    p.distanceX = p.distanceY = 0;
    p.anchorX = p.anchorY = 0;
    p.step = 0;
    return p;
}

// Takes no sheet layout, unlike oneFramePiece, so sprite_layout keeps StockPiece's default.
host::StockPiece oneFrameCheek(engine::Point frame, double dx, double dy, StockTouch touch,
                               engine::Point distance, engine::Point anchor, double endDegree,
                               double steps) {
    host::StockPiece c;
    c.sprite_num = c.sprite_cols = c.sprite_rows = 1;
    c.sprite_width = frame.x;
    c.sprite_height = frame.y;
    c.offsetX = dx;
    c.offsetY = dy;
    c.touch_width = touch.width;
    c.touch_height = touch.height;
    c.touch_offsetX = touch.offsetX;
    c.touch_offsetY = touch.offsetY;
    c.distanceX = distance.x;
    c.distanceY = distance.y;
    c.anchorX = anchor.x;
    c.anchorY = anchor.y;
    c.end_degree = endDegree;
    c.step = steps;
    return c;
}

}  // namespace layouts
