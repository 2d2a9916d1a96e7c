// The furniture the hand works: a long stock's pieces that move in steps, and the bullpup's
// fore-end sliding along its guide rod, its cheek pad that rises and the cheek pad's lever shown by
// frames.
#include <algorithm>

#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/restack.hpp"

namespace layouts {

host::StockPiece movingStockPiece(engine::Point size, engine::Point offset, engine::Point touchSize,
                                  engine::Point touchOffset, double distanceY) {
    host::StockPiece p;
    p.sprite_num = p.sprite_cols = p.sprite_rows = 1;
    p.sprite_width = size.x;
    p.sprite_height = size.y;
    p.offsetX = offset.x;
    p.offsetY = offset.y;
    p.touch_width = touchSize.x;
    p.touch_height = touchSize.y;
    p.touch_offsetX = touchOffset.x;
    p.touch_offsetY = touchOffset.y;
    p.distanceX = 0;
    p.distanceY = distanceY;
    p.anchorX = p.anchorY = 0;
    p.step = 10;
    return p;
}

PartSpec slidingForeEnd(double dx, double dy, double endDx, std::vector<std::string> fixedIds,
                        host::PartInfo info) {
    // Moved by both item offsets only where the item gives an x offset; the stop towards the butt
    // stays where it is whatever the offsets.
    PartSpec s = movedJointlyByItem(
        framePart("foreend", dx, dy, Finish::ShadowThenOption, std::move(info), true));
    s.placed = [endDx, fixedIds](Build& b, engine::DisplayObject& foreend) {
        host::PartRecord& rec = host::record(foreend);
        const host::ItemRecord* item = b.item(rec.parts_id);
        // A fore-end fixed to the rod (one of fixedIds, or a variant of one) takes no touch.
        const bool moves = !(item && fitsAny(*item, fixedIds));
        rec.org_x = foreend.x;
        rec.mech = host::SlidingForeEnd{foreend.x, b.cx() + endDx, moves};
        if (moves) foreend.onTouch = b.host.actions.handler("foreend", &foreend);
    };
    return s;
}

PartSpec risingCheekPad(double dx, double dy, double rise, host::PartInfo info) {
    PartSpec s = framePart("cheekpad", dx, dy, Finish::ShadowOnly, std::move(info));
    s.touch = "cheekpad";
    s.placed = [rise](Build&, engine::DisplayObject& pad) {
        host::PartRecord& rec = host::record(pad);
        rec.org_y = pad.y;
        rec.mech = host::CheekPadTravel{pad.y, pad.y + rise};
    };
    return s;
}

PartSpec cheekPadLever(double dx, double dy, engine::Point frame, int frames, double playMs,
                       host::PartInfo info) {
    PartSpec s = framePart("misclever", dx, dy, Finish::Neither, std::move(info));
    host::SpriteOptions o;
    o.width = frame.x;
    o.height = frame.y;
    o.sprite_num = frames;
    // One column of frames: the column and row counts, not a layout word, cut the sheet.
    o.cols = 1;
    o.rows = frames;
    o.loop_count = 1;
    o.play_time = playMs;
    o.combination = "";
    o.is_shadow = false;
    s.sprite = o;
    return s;
}

}  // namespace layouts
