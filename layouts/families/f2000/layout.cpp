#include "layouts/families/f2000/f2000.hpp"

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/near_image.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

namespace {

// The cocker group holds the cocker image only: it is no body part of the gun.
Branch cockerNotBody(CockerSpec spec) {
    Branch build = cockerBranch(std::move(spec));
    return [build](Build& b, host::Request& r) {
        build(b, r);
        host::record(*b.host.cockerGroup).is_body = false;
    };
}

}  // namespace

F2000Gun f2000() {
    F2000Gun g;
    g.createPartsList = {"bolt",          "barrel",        "muzzle",        "hammer",
                         "trigger",       "port",          "bayonet",       "gasport",
                         "switch",        "receiverupper", "receiverinner", "receiverinner2",
                         "cocker",        "cockhandle",    "receiverlower", "rearsight",
                         "magazinecatch", "boltstop",      "selector",      "handguard",
                         "unit",          "magazine",      "grip",          "stock",
                         "accessory",     "firepoint",     "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},
                        {"port", 0.4},          {"bayonet", 0.4},
                        {"receiverupper", 0.4}, {"receiverupper_near", 0.4},
                        {"receiverinner", 0.4}, {"receiverinner2", 0.4},
                        {"receiverlower", 0.6}, {"magazine", 0.6},
                        {"unit", 0.5}};
    addLayerRows(g.transPartsList,
                 {"barrel", "receiverupper", "receiverlower", "handguard", "port"});

    f2000BoltGroup(g);
    f2000Body(g);
    f2000FireControl(g);
    g.restack = f2000Restack();

    // Fire and smoke in front of the gun; case smoke and cases fall behind it.
    g.effects = gunEffects("PropertiesFireNormal", "Properties1");
    g.effects.caseSmokeLayer = "gunFar";
    g.effects.caseLayer = "gunFar";
    g.cartridges = bullpupCases(6, 0.7);
    g.loadmag = rifleBoxLoadmag();
    return g;
}

GunLayout f2000Layout(const F2000Gun& g) {
    GunLayout l = layoutFrame(g, "bullpup");
    l.branches["bolt"] = boltBranch(g.bolt);
    l.branches["cocker"] = cockerNotBody(g.cocker);
    for (const PartSpec* p : {&g.cockhandle, &g.boltstop, &g.hammer, &g.magazinecatch})
        l.branches[p->category] = partBranch(*p);
    for (const PartSpec& p : g.plainParts) l.branches[p.category] = partBranch(p);
    l.branches["receiverupper"] = upperWithNearBranch(g.receiverupper);
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["trigger"] = slideTriggerBranch(g.trigger, g.slide);
    l.branches["selector"] = selectorBranch(g.selector);
    l.branches["magazine"] = magazineBranch(g.magazine);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    return l;
}

}  // namespace layouts
