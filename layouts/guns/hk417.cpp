// hk417: the select-fire rifle of the hk417 line. Against g28: no trigger guard and no barrel
// guide; the bolt and its handle 2 lower and 6 further forward, a larger bolt stop; the barrel
// hung from behind the receivers with its marker ahead of the centre, its fire point a little
// higher, and offered for customising along with the trigger and the front sight; a lever that
// turns through safe, single and full and starts on full; the magazine further forward, its
// rounds stepping 6 apart, on a drawn catch; the body, grip and front sight placed anew, the hand
// guard showing its hint; a telescopic stock; and two rules every restack ends with: the muzzle's
// label by the fitted barrel, and the butt of stock02 sent behind its group.
#include "layouts/families/g28/g28.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

namespace {

void hk417Action(G28Rifle& g) {
    g.bolt.at.dy = -68;
    g.cockhandle.at = {118, -28, "bolt"};
    g.boltstop.at = {122, -40, std::nullopt};
    g.boltstop.sprite->width = g.boltstop.sprite->height = 80;
    g.boltstop.info->name_en = "Bolt stop";

    BarrelSpec& b = g.barrel;
    b.at = {235, -68, std::nullopt};
    b.points.insert_y = -67;
    b.points.firepoint_y = -64;
    b.markerDx = 20;
    b.info = partInfo("バレル", "Barrel", -540, 20, true);
    g.muzzle.dy = -65;
    g.muzzle.info.custom_offset_x = 90;

    // The muzzle's label stands by the fitted barrel (its own id or its parent's), the first
    // line that matches; any other barrel, or one without an item record, puts it at 20.
    OffsetRule label;
    label.category = "muzzle";
    label.fittedCategory = "barrel";
    label.defaultX = 20;
    label.matches = {{{"barrel01"}, 20, std::nullopt},
                     {{"barrel02"}, -100, std::nullopt},
                     {{"barrel03"}, 30, std::nullopt},
                     {{"barrel04"}, 100, std::nullopt}};
    g.offsetRules.push_back(label);
}

void hk417FireControl(G28Rifle& g) {
    g.trigger.info.custom_offset_x = 10;
    g.trigger.info.is_custom = true;

    // Safe at -90, single at 0 and full at 90, starting on full; the lever turns about the
    // middle of its image.
    SelectorSpec& s = g.selector;
    s.anchor = {0.5, 0.5};
    s.at = {202, -18, std::nullopt};
    host::SelectorPosition safe = s.selector.positions.front();
    s.selector.positions = safeSingleFullSplitMiddle(-90, 0, 90);
    s.selector.positions.front() = safe;
    s.startNo = 3;
}

void hk417Magazine(G28Rifle& g) {
    g.magazine.dx = -18;
    g.magazine.dy = -62;
    g.magazine.column.step_y = 6;
    g.magazine.info.custom_offset_x = 40;

    // The catch is drawn, 20 lower.
    PartSpec& k = g.magazinecatch;
    k.noImage = false;
    k.at.dy = 75;
    k.info->hint_offset_x = 10;
    k.info->hint_offset_y = 40;
}

void hk417Body(G28Rifle& g) {
    g.body.erase("triggerguard");
    g.body.erase("cover");
    // The hand guard's top rail meets the receiver's end to end, 20 behind the centre.
    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {128, -68, std::nullopt};
    upper.rails = host::Strings{"top,-148,105,-39"};
    upper.info->custom_offset_x = -50;
    g.body.at("receiverlower").at.dx = 137;
    PartSpec& hg = g.body.at("handguard");
    hg.at = {-18, -67, std::nullopt};
    hg.touch = "handguard";
    hg.rails = host::Strings{"top,-285,-2,-40", "left,-292,-2,8", "bottom,-285,-2,48"};
    hg.info->custom_offset_x = -130;
    PartSpec& grip = g.body.at("grip");
    grip.at = {188, 3, std::nullopt};
    grip.info->custom_offset_x = 80;
    grip.info->custom_offset_y = 110;
    PartSpec& fs = g.body.at("frontsight");
    fs.anchor = engine::Point{0.46, 0.95};
    fs.at = {-318, -78, std::nullopt};
    fs.info->custom_offset_x = -25;
    fs.info->custom_offset_y = -90;
    fs.info->is_custom = true;
}

// A telescopic stock: a still body and a butt of five frames, one above another, that slides
// 110 back over six stops; no lever.
void hk417Stock(G28Rifle& g) {
    host::StockParams& s = g.stock;
    s.type = "telescopic";
    s.x = 293;
    s.y = -52;
    s.stock_sprite_width = 269;
    s.stock_sprite_height = 65;
    s.stock_shadow_sprite_width = 161;
    s.stock_shadow_sprite_height = 57;
    s.butt_sprite_width = 285;
    s.butt_sprite_height = 180;
    s.butt_sprite_layout = "vertical";
    s.butt_offsetX = 22;
    s.butt_offsetY = 48;
    s.butt_touch_width = 280;
    s.butt_touch_height = 170;
    s.butt_distanceX = 110;
    s.butt_distanceY.reset();
    s.butt_step = 6;
    s.butt_shadow_sprite_width = 168;
    s.butt_shadow_sprite_height = 115;
    s.cheek.reset();
    s.monopod.reset();
    s.monopod2.reset();
    s.lever_sprite_num = 0;
    s.lever_sprite_width = s.lever_sprite_height = 0;
    s.lever_sprite_cols = s.lever_sprite_rows = 0;
    s.lever_offsetX = s.lever_offsetY = 0;
    g.stockInfo = partInfo("バットストック", "Butt stock", 180, -10, true);

    // The butt of stock02 (or a variant of it) lies behind everything in its group.
    RestackOrder back;
    layersThenToBack(back, "stock_butt");
    g.restackTail = {ifFitted("stock", "stock02", back)};
}

}  // namespace

G28Rifle hk417() {
    G28Rifle g = g28();
    g.gun_id = "hk417";
    dropCategories(g, {"triggerguard", "cover"});
    for (const char* name : {"triggerguard_shadow", "cover_shadow", "cover", "triggerguard"})
        removeEntry(g.restack, name);
    hk417Action(g);
    hk417FireControl(g);
    hk417Magazine(g);
    hk417Body(g);
    hk417Stock(g);
    return g;
}

GUNSIM_REGISTER_GUN("hk417", "hk417_line", [] { return g28Layout(hk417()); });

}  // namespace layouts
