/*
 * Fills the template rifle, then maps each category of a finished description to the branch that
 * builds it. Fixed categories come first, then the body parts, then two passes that wrap or
 * replace body branches, so the order of these steps decides which branch a category ends up with.
 */
#include "layouts/families/push_selector.hpp"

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
    GunLayout l = layoutFrame(g, "push_selector");
    l.branches["bolt"] = boltBranch(g.bolt);
    l.branches["cocker"] = cockerBranch(g.cocker);
    l.branches["cockhandle"] = partBranch(g.cockhandle);
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["hammer"] = partBranch(g.hammer);
    l.branches["trigger"] = triggerBranch(g.trigger);
    l.branches["selector"] = g.selectorTouch
                                 ? withTouchArea(selectorBranch(g.selector), *g.selectorTouch)
                                 : selectorBranch(g.selector);
    // A start number selects the lever form of the safety; without one it is a pushed safety.
    l.branches["safety"] = g.safetyLeverStartNo ? safetyLeverBranch(g.safety, *g.safetyLeverStartNo)
                                                : pushSafetyBranch(g.safety);
    l.branches["magazinecatch"] = partBranch(g.magazinecatch);
    l.branches["boltstop"] = partBranch(g.boltstop);
    l.branches["magazine"] = magazineBranch(g.magazine);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo);
    // A body entry named like a category above replaces that branch.
    for (const auto& [category, spec] : g.body) {
        auto near = g.nearImages.find(category);
        l.branches[category] =
            near != g.nearImages.end() ? upperWithNearBranch(spec, near->second) : partBranch(spec);
    }
    // A body part riding in the barrel group joins it after the muzzle has settled it, and
    // settles it again with itself among the contents, as the next muzzle build does: the
    // group's pivot is the same whichever of the two was built last.
    for (const auto& [category, spec] : g.body)
        if (spec.container == "barrelGroup")
            l.branches[category] = [inner = l.branches[category]](Build& b, host::Request& r) {
                // `inner` is a copy of the branch taken before this wrapper replaced it, so the
                // call builds the part itself and does not recurse.
                inner(b, r);
                engine::DisplayObject* marker = b.host.parts.get("barrel_center");
                // Without the marker there is no pivot to settle on, so the part stays as built.
                if (!marker) return;
                engine::Group& group = *b.host.barrelGroup;
                // The pivot is settled with the group unturned, then the turn is put back: a group
                // at 3 degrees is settled at 0 and ends at 3.
                const double rotation = group.rotation;
                group.rotation = 0;
                settleOnMarker(group, {marker->x, marker->y});
                group.rotation = rotation;
                // Comes last so the shadow group follows the final placement, not the temporary
                // unturned one.
                copyPlacement(*b.host.barrelShadowGroup, group, false);
            };
    // Replaces the branch outright with one made from the plain body part, so a category listed
    // here gets neither the near image nor the barrel group settling set up above. at() throws if
    // the body lacks it.
    for (const auto& category : g.overTrigger)
        l.branches[category] = withTriggerWindow(g.body.at(category));
    return l;
}

}  // namespace layouts
