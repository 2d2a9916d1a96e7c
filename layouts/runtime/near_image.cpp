#include "layouts/runtime/near_image.hpp"

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

Branch upperWithNearBranch(PartSpec spec) {
    const bool patterns = spec.patterns;
    spec.patterns = false;
    return [spec, patterns](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        engine::DisplayObject* upper = buildPart(b, r, spec);
        auto near = u.loadParts(r.gun_id, r.category, r.parts_id, "_near");
        near->x = upper->x;
        near->y = upper->y;
        b.host.parts.put(spec.category + "_near", near);
        b.host.gunMain->insert(near);
        if (!patterns) return;
        auto ids = u.getLayoutsPatterns(r.is_changeable, r.pattern_id, r.parts_id);
        for (size_t i = 0; i < ids.size(); ++i) {
            for (const char* base : {"", "_near"}) {
                auto layer = u.loadParts(r.gun_id, r.category, r.parts_id,
                                         std::string(base) + "_pnt" + ids[i]);
                layer->x = upper->x;
                layer->y = upper->y;
                layer->isVisible = false;
                b.host.parts.put(spec.category + base + "_layer" + std::to_string(i + 1), layer);
                b.host.gunMain->insert(layer);
            }
        }
    };
}

}  // namespace layouts
