#include "layouts/families/push_selector/push_selector.hpp"

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/group_anchor.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/push_controls.hpp"
#include "layouts/runtime/safety_lever.hpp"
#include "layouts/runtime/stock_branch.hpp"
#include "layouts/runtime/trigger_window.hpp"

namespace layouts {

PushSelectorRifle aek971s() {
    PushSelectorRifle g;
    g.gun_id = "aek971s";
    pushSelectorLists(g);
    pushSelectorBolt(g);
    pushSelectorLockwork(g);
    pushSelectorControls(g);
    pushSelectorMagazine(g);
    pushSelectorBarrel(g);
    pushSelectorBody(g);
    pushSelectorStock(g);
    g.accessory.mountCategory = "cover";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
    g.restack = pushSelectorRestack();
    return g;
}

GunLayout pushSelectorLayout(const PushSelectorRifle& g) {
    GunLayout l = rifleFrameLayout(g, "push_selector");
    if (g.selectorTouch)
        l.branches["selector"] = withTouchArea(selectorBranch(g.selector), *g.selectorTouch);
    l.branches["safety"] = g.safetyLeverStartNo ? safetyLeverBranch(g.safety, *g.safetyLeverStartNo)
                                                : pushSafetyBranch(g.safety);
    // A body part riding in the barrel group joins it after the muzzle has settled it, and
    // settles it again with itself among the contents, as the next muzzle build does: the
    // group's pivot is the same whichever of the two was built last.
    for (const auto& [category, spec] : g.body)
        if (spec.container == "barrelGroup")
            l.branches[category] = [inner = l.branches[category]](Build& b, host::Request& r) {
                inner(b, r);
                engine::DisplayObject* marker = b.host.parts.get("barrel_center");
                if (!marker) return;
                engine::Group& group = *b.host.barrelGroup;
                const double rotation = group.rotation;
                group.rotation = 0;
                settleOnMarker(group, {marker->x, marker->y});
                group.rotation = rotation;
                copyPlacement(*b.host.barrelShadowGroup, group, false);
            };
    for (const auto& category : g.overTrigger)
        l.branches[category] = withTriggerWindow(g.body.at(category));
    return l;
}

}  // namespace layouts
