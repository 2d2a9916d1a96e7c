#include "layouts/runtime/near_image.hpp"

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

Branch upperWithNearBranch(PartSpec spec, NearImage place) {
    const bool patterns = spec.patterns;
    spec.patterns = false;
    return [spec, patterns, place](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        engine::DisplayObject* upper = buildPart(b, r, spec);
        auto near = u.loadParts(r.gun_id, r.category, r.parts_id, "_near");
        near->x = upper->x + place.dx;
        near->y = upper->y + place.dy;
        b.host.parts.put(spec.category + "_near", near);
        b.host.gunMain->insert(near);
        if (place.shadowDy) {
            auto shadow = u.loadParts(r.gun_id, r.category, r.parts_id, "_near_shadow");
            shadow->x = near->x;
            shadow->y = near->y + *place.shadowDy;
            b.host.parts.put(spec.category + "_near_shadow", shadow);
            b.host.gunMain->insert(shadow);
        }
        if (!patterns) return;
        auto ids = u.getLayoutsPatterns(r.is_changeable, r.pattern_id, r.parts_id);
        for (size_t i = 0; i < ids.size(); ++i) {
            for (const char* base : {"", "_near"}) {
                auto layer = u.loadParts(r.gun_id, r.category, r.parts_id,
                                         std::string(base) + "_pnt" + ids[i]);
                const engine::DisplayObject& under = *base ? *near : *upper;
                layer->x = under.x;
                layer->y = under.y;
                layer->isVisible = false;
                b.host.parts.put(spec.category + base + "_layer" + std::to_string(i + 1), layer);
                b.host.gunMain->insert(layer);
            }
        }
    };
}

}  // namespace layouts
