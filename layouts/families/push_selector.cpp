#include "layouts/families/push_selector.hpp"

#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/push_controls.hpp"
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
    l.branches["safety"] = pushSafetyBranch(g.safety);
    l.branches["magazinecatch"] = partBranch(g.magazinecatch);
    l.branches["boltstop"] = partBranch(g.boltstop);
    l.branches["magazine"] = magazineBranch(g.magazine);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo);
    for (const auto& [category, spec] : g.body) l.branches[category] = partBranch(spec);
    // The grip carries the trigger guard: the trigger is seen through its opening.
    l.branches["grip"] = withTriggerWindow(g.body.at("grip"));
    return l;
}

}  // namespace layouts
