/*
 * Makes a branch that cuts a frame sheet into a one-shot lift sequence, places the sprite relative
 * to another part or the screen centre, and files it with the host as `handle`. The closure keeps
 * its own copy of the spec, so it can run for later requests too. Touches are wired to one object:
 * the sprite, or the image-less area placed from it.
 */
#include "layouts/runtime/carrying_handle.hpp"

#include "engine/sprite.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

Branch carryingHandleBranch(CarryingHandleSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& h = b.host;
        // The defaults give a 680 by 544 sheet: 5 columns and 4 rows of 136-unit frames, 20 in
        // all.
        host::SheetOptions o{spec.frameWidth, spec.frameHeight, spec.frames,
                             spec.frameWidth * spec.cols, spec.frameHeight * spec.rows};
        auto sheet = h.utools.loadMaterialSheet(
            "materials/" + r.gun_id + "/images/" + r.category + ".png", o);
        engine::SpriteSequence lift;
        lift.name = "handle";
        lift.start = 1;
        lift.count = spec.frames;
        lift.time = spec.timeMs;
        lift.loopCount = 1;
        auto handle =
            std::make_shared<engine::Sprite>(sheet, std::vector<engine::SpriteSequence>{lift});
        host::PartRecord& rec = fileRecord(*handle, r);
        handle->anchorX = 0;
        handle->anchorY = 0.5;
        // `from` is looked up among the parts already filed, so that part has to be built earlier;
        // otherwise the offset counts from the screen centre.
        const engine::DisplayObject* base = spec.from ? h.parts.get(*spec.from) : nullptr;
        handle->x = (base ? base->x : b.cx()) + spec.dx;
        handle->y = (base ? base->y : b.cy()) + spec.dy;
        rec.mech = host::CarryingHandle{handle->x, 1, std::nullopt};
        host::PartInfo info = spec.info;
        info.category = r.category;
        h.partsInfo[r.category] = info;
        rec.is_body = true;
        h.parts.put("handle", handle);
        h.gunMain->insert(handle);
        if (!spec.touchSize) {
            handle->onTouch = h.actions.handler("handle", handle.get());
            return;
        }
        // The area carries the handle's record, so either tells where the handle stands.
        auto area = h.utools.noImageParts(spec.touchSize->x, spec.touchSize->y, {0, 1, 0, 0.01f});
        area->anchorX = 0;
        area->anchorY = 0.5;
        area->x = handle->x + spec.touchDx;
        area->y = handle->y;
        host::record(*area).mech = rec.mech;
        area->onTouch = h.actions.handler("handle", area.get());
        h.parts.put("handle_touch", area);
        h.gunMain->insert(area);
    };
}

}  // namespace layouts
