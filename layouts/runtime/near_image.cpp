/*
 * Builds a part with buildPart, hangs a near image and an optional shadow at offsets from wherever
 * that part ended up, then makes the colour-pattern layers of both together.
 */
#include "layouts/runtime/near_image.hpp"

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

Branch upperWithNearBranch(PartSpec spec, NearImage place) {
    const bool patterns = spec.patterns;
    // Switched off for buildPart, which would otherwise make the part's layers before the near
    // image exists; the joint call at the end needs both images so that their layers alternate.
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
        engine::Group* main = b.host.gunMain.get();
        buildPatternLayers(b, r,
                           {{spec.category, upper, main, "_pnt", false},
                            {spec.category + "_near", near.get(), main, "_near_pnt", false}});
    };
}

}  // namespace layouts
