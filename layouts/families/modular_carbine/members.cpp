/*
 * These functions rewrite parts of a gun that arx160() has already filled, so they run after it.
 * Fields they leave alone keep the template's values.
 */
#include "layouts/families/modular_carbine/members.hpp"

#include <utility>

#include "layouts/runtime/push_bolt_stop.hpp"

namespace layouts {

void shortStrokeBolt(ModularCarbine& g, double end) {
    // std::get throws unless the bolt's mech already holds a BoltTravel, as modularCarbineAction
    // leaves it.
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = end;
    t.cock_end_x = 50;
    t.sound_x = 80;
    t.stop_x = 115;
    t.extract_x = 80;
    t.is_move_extract_ammo = false;
    t.move_extract_time = 0;
    t.move_extract_offset_x = 0;
    t.insert_x = 85;
    t.close_speed = 48;
    t.physics_force_x = -120;
    t.physics_force_y = -130;
}

void standingCocker(ModularCarbine& g, double dx, double anchorX, double groupDx, double groupDy,
                    engine::Point groupAnchor) {
    CockerSpec& c = g.cocker;
    // Drops the template's 80 by 50 region.
    c.region.reset();
    c.dx = dx;
    c.dy = 0;
    c.anchorX = anchorX;
    c.link = {false, false};
    c.groupOffsetX = groupDx;
    c.groupOffsetY = groupDy;
    c.groupAnchor = groupAnchor;
}

PartSpec pressedDownStop(double dx, double dy, host::PartInfo info) {
    PartSpec s = slidingBoltStop("pushdown", dx, dy, 0, 0, 1, 4, false, std::move(info));
    // Cleared because this stop has its own image; the touch size passed above is 0 by 0.
    s.noImage = false;
    return s;
}

void standingCockerLockwork(ModularCarbine& g, double single, double full) {
    g.hammer.at = {168, -23, std::nullopt};
    g.hammer.anchor = engine::Point{0.33, 0.82};
    g.hammer.mech = host::Hammer{0, 10, 63, 65, 13, false};
    // Positions 1 and 2 must exist already; the template's safeSingleFullPositions(0, 45, 80)
    // supplies them. Position 0 is untouched, so safe stays at 0 degrees.
    auto& p = g.selector.selector.positions;
    p[1].degree = single;
    p[2].degree = full;
    p[1].is_y_plus_reverse = true;
    p[2].is_y_reverse = true;
}

void foldingTelescopicStock(host::StockParams& s, double x, double y, engine::Point frame,
                            engine::Point shadow, StockTouch body, int buttFrames, StockTouch butt,
                            double distance, int steps) {
    s.x = x;
    s.y = y;
    s.stock_sprite_num = 20;
    s.stock_sprite_cols = 3;
    s.stock_sprite_rows = 7;
    // With one column, the row count equals the frame count: 3 frames need 3 rows.
    s.butt_sprite_num = s.butt_sprite_rows = buttFrames;
    s.butt_sprite_cols = 1;
    // Body and butt share one frame size, and their shadows share another, so art with differing
    // sizes cannot use this function unchanged.
    s.stock_sprite_width = s.butt_sprite_width = frame.x;
    s.stock_sprite_height = s.butt_sprite_height = frame.y;
    s.stock_shadow_sprite_width = s.butt_shadow_sprite_width = shadow.x;
    s.stock_shadow_sprite_height = s.butt_shadow_sprite_height = shadow.y;
    s.stock_touch_width = body.width;
    s.stock_touch_height = body.height;
    s.stock_touch_offsetX = body.offsetX;
    s.stock_touch_offsetY = body.offsetY;
    s.butt_touch_width = butt.width;
    s.butt_touch_height = butt.height;
    s.butt_touch_offsetX = butt.offsetX;
    s.butt_touch_offsetY = butt.offsetY;
    s.butt_distanceX = distance;
    s.butt_step = steps;
}

}  // namespace layouts
