// ak200: the ak203 with a dust cover that follows the selector and a still unit image over the
// grip. Against the template: a lever turning the other way about another pivot (0, 43, 86),
// each position giving the cover's angle and shift, and not customised; a butt that slides out
// 70 over five stops only while its five-frame lever is held; the grip hung by its centre
// further down with no touch of its own; the magazine of larger rounds the ak12 takes, placed
// for this gun; and the stock, grip and lever stacked in their own order.
#include <algorithm>

#include "layouts/guns/ak12.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

namespace {

// Puts `entry` right after the entry `after` of the list (at the end when it is not there).
template <class T, class Same>
void placeAfter(std::vector<T>& list, Same same, const T& entry) {
    auto it = std::find_if(list.begin(), list.end(), same);
    list.insert(it == list.end() ? it : std::next(it), entry);
}

void ak200Stock(RailedRifle& g) {
    host::StockParams& s = g.stock;
    s.type = "tactical9";
    s.x = 243;
    s.stock_sprite_width = 227;
    s.stock_sprite_height = 67;
    s.stock_shadow_sprite_width = 137;
    s.stock_shadow_sprite_height = 59;
    s.butt_sprite_num = 1;
    s.butt_sprite_width = 209;
    s.butt_sprite_height = 166;
    s.butt_sprite_rows = 1;
    s.butt_offsetX = 84;
    s.butt_offsetY = 53;
    s.butt_distanceX = 70;
    s.butt_shadow_sprite_width = 130;
    s.butt_shadow_sprite_height = 108;
    // The lever that frees the butt: five frames of 40 in one column, 244 behind the stock.
    s.lever_sprite_num = 5;
    s.lever_sprite_width = s.lever_sprite_height = 40;
    s.lever_sprite_cols = 1;
    s.lever_sprite_rows = 5;
    s.lever_offsetX = 244;
    s.lever_offsetY = 8;
    // A cheek piece of one unit frame that neither shows nor moves.
    host::StockPiece cheek;
    cheek.sprite_num = 1;
    cheek.sprite_width = cheek.sprite_height = 1;
    cheek.sprite_cols = cheek.sprite_rows = 1;
    cheek.touch_width = cheek.touch_height = cheek.touch_offsetX = cheek.touch_offsetY = 0;
    cheek.distanceX = cheek.distanceY = 0;
    cheek.anchorX = cheek.anchorY = 0;
    cheek.end_degree = cheek.step = 0;
    s.cheek = cheek;
}

}  // namespace

RailedRifle ak200() {
    RailedRifle g = ak203();
    g.gun_id = "ak200";

    auto& list = g.createPartsList;
    list.insert(std::next(std::find(list.begin(), list.end(), "cocker")), "unit");
    list.insert(std::next(std::find(list.begin(), list.end(), "stock")), "dustcover");
    auto named = [](const char* name) {
        return [name](const TransRow& r) { return r.name == name; };
    };
    placeAfter(g.transPartsList, named("receiverlower_near"), TransRow{"dustcover", 0.3});
    placeAfter(g.transPartsList, named("stock"), TransRow{"stock_lever", 0.5});

    // Safe, full and single at 0, 43 and 86; on each the dust cover turns and shifts by the
    // position's own amount.
    SelectorSpec& s = g.selector;
    s.anchor = {0.285, 0.302};
    s.at = {214, -63, std::nullopt};
    auto& p = s.selector.positions;
    const double degree[] = {0, 43, 86}, coverDegree[] = {0, -10, -11}, coverShift[] = {0, -2, 1};
    for (size_t i = 0; i < p.size(); ++i) {
        p[i].degree = degree[i];
        p[i].dustcover_degree = coverDegree[i];
        p[i].dustcover_offset_x = coverShift[i];
    }
    s.info.hint_offset_x = 0;
    s.info.is_custom = false;

    PartSpec cover = selectorDustCover(framePart("dustcover", 232, -58, Finish::Neither,
                                                 partInfo("セレクター", "Selector", 0, 0, true)));
    cover.id = "ak2_safety";
    cover.anchor = engine::Point{0.853, 0.687};
    g.body["dustcover"] = cover;
    g.body["unit"] = framePart("unit", 216, 0, Finish::Neither,
                               partInfo("クリーニングロッド", "Cleaning rod", 0, 0, false));

    PartSpec& grip = g.body.at("grip");
    grip.anchor = engine::Point{0.5, 0.5};
    grip.at = {206, 34, std::nullopt};
    grip.touch.reset();
    grip.info->custom_offset_y = 10;

    ak200Stock(g);

    // First round at (72, -66), whatever offsets the stored magazine gives.
    largeRoundMagazine(g, -46, -79, 118, 13);

    // The butt under the stock; the unit, the cover and the lever straight after the grip.
    RestackOrder& o = g.restack;
    removeEntry(o, "stock_butt");
    insertBefore(o, "stock", {withLayers("stock_butt")});
    removeEntry(o, "selector");
    insertAfter(o, "grip", {raise("unit"), raise("dustcover"), raise("selector")});
    return g;
}

GUNSIM_REGISTER_GUN("ak200", "ak12_series", [] { return railedRifleLayout(ak200()); });

}  // namespace layouts
