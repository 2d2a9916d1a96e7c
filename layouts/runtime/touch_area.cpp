/*
 * Builds an extra rectangle that passes touches to a part's action handler. Its place is worked
 * out from parts already filed, so the wrapped branch runs first and the area follows.
 */
#include "layouts/runtime/touch_area.hpp"

#include "engine/shapes.hpp"
#include "layouts/runtime/build.hpp"

namespace layouts {

engine::ObjectPtr makeTouchArea(Build& b, const TouchAreaSpec& spec) {
    // A plain rectangle: no category or part id, so no refit of its own is offered for it.
    auto area = std::make_shared<engine::Rect>(spec.width, spec.height, spec.color);
    host::PartRecord& rec = host::record(*area);
    rec.id = spec.action;
    rec.type = spec.type;
    // A `from` that names no filed part leaves this base in place, without an error.
    double baseX = b.cx(), baseY = b.cy();
    if (spec.at.from)
        if (engine::DisplayObject* from = b.host.parts.get(*spec.at.from)) {
            // The position is copied once, so later movement of that part does not carry the area
            // along.
            baseX = from->x;
            baseY = from->y;
        }
    area->x = baseX + spec.at.dx;
    area->y = baseY + spec.at.dy;
    area->onTouch = b.host.actions.handler(spec.action, area.get());
    if (spec.isBody) rec.is_body = true;
    b.host.parts.put(spec.name, area);
    return area;
}

void buildTouchArea(Build& b, const TouchAreaSpec& spec) {
    b.host.gunMain->insert(makeTouchArea(b, spec));
}

Branch withTouchArea(Branch inner, TouchAreaSpec spec) {
    return [inner = std::move(inner), spec = std::move(spec)](Build& b, host::Request& r) {
        inner(b, r);
        buildTouchArea(b, spec);
    };
}

}  // namespace layouts
