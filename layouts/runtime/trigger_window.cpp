/*
 * Wraps the building of a part so that the trigger behind it stays visible. The planned cuts are
 * announced first, then the part is built, and the guard box is measured from the finished housing
 * and trigger. That one box is cut through the housing's image and then through each pattern layer
 * found.
 */
#include "layouts/runtime/trigger_window.hpp"

#include <string>

#include "engine/shapes.hpp"
#include "host/parts.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

Branch withTriggerWindow(PartSpec spec) {
    return [spec](Build& b, host::Request& r) {
        constexpr double kGuardMargin = 4;
        auto& u = b.host.utools;
        const auto ids = u.getLayoutsPatterns(r.is_changeable, r.pattern_id, r.parts_id);
        u.willCutStandInWindow(r.gun_id, r.category, r.parts_id);
        for (const std::string& id : ids)
            u.willCutStandInWindow(r.gun_id, r.category, r.parts_id, "_pnt" + id);
        engine::DisplayObject* housing = buildPart(b, r, spec);
        auto* image = dynamic_cast<engine::Image*>(housing);
        engine::DisplayObject* trigger = b.host.parts.get("trigger");
        // The housing stays built and on the gun even when no opening can be worked out.
        if (!image || !trigger) return;
        // A trigger that slides back needs the opening over its whole slide.
        const auto* tg = host::recordOf<host::TriggerGroup>(b.host.triggerGroup.get());
        const double travel = tg && tg->start_x && tg->end_x ? *tg->end_x - *tg->start_x : 0;
        const engine::Bounds h = housing->contentBounds(), t = trigger->contentBounds();
        if (h.empty() || t.empty() || h.xMax <= h.xMin) return;
        const double k = image->width() / (h.xMax - h.xMin);  // image units per content unit
        engine::Bounds guard;
        // With 50 content units shown 100 wide, k is 2: a trigger 10 to 20 units from the
        // housing's left edge gives 16 to 44. The travel is added on the right after scaling, as
        // it is not multiplied by k.
        guard.xMin = (t.xMin - h.xMin) * k - kGuardMargin;
        guard.xMax = (t.xMax - h.xMin) * k + travel + kGuardMargin;
        guard.yMin = (t.yMin - h.yMin) * k - kGuardMargin;
        guard.yMax = (t.yMax - h.yMin) * k + kGuardMargin;
        u.cutStandInWindow(*image, r.gun_id, r.category, r.parts_id, guard);
        // Its colour-pattern layers lie over it, the opening through them too.
        for (size_t i = 0; i < ids.size(); ++i)
            if (auto* layer = dynamic_cast<engine::Image*>(
                    b.host.parts.get(r.category + "_layer" + std::to_string(i + 1))))
                u.cutStandInWindow(*layer, r.gun_id, r.category, r.parts_id, guard,
                                   "_pnt" + ids[i]);
    };
}

}  // namespace layouts
