// famasg2's grenade-launcher sight: a ten-frame strip played up once when the sight is raised.
// Every part of the category draws the one sheet of the gun's own images.
#include "layouts/families/famasg2/famasg2.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

Branch famasg2GlSightBranch() {
    return [](Build& b, host::Request& r) {
        // The sheet is looked up for the category alone, whichever part is fitted.
        auto sight = b.host.utools.loadSpriteParts(r.gun_id, "glsight", std::nullopt,
                                                   frameStrip(110, 35, 1, 10, "glsight", 500));
        host::PartRecord& rec = fileRecord(*sight, r);
        sight->anchorX = 0;
        sight->anchorY = 0.5;
        sight->x = b.cx() - 297;
        sight->y = b.cy() - 100;
        // It runs through its frames at half their pace.
        rec.mech = host::GlSight{0.5};
        sight->onTouch = b.host.actions.handler("glsight", sight.get());
        host::PartInfo info = partInfo("GLサイト", "Gl sight", 0, 0, false);
        info.category = r.category;
        b.host.partsInfo[r.category] = info;
        b.host.parts.put("glsight", sight);
        rec.is_body = true;
        b.host.gunMain->insert(sight);
    };
}

}  // namespace layouts
