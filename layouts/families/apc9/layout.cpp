#include "layouts/families/apc9/apc9.hpp"

#include <algorithm>

#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/sound_list.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

Apc9Gun apc9() {
    Apc9Gun g;
    g.gun_id = "apc9";
    g.createPartsList = {"bolt",       "barrel",        "handguard",     "muzzle",
                         "hammer",     "trigger",       "mounter",       "siderail",
                         "bottomrail", "receiverupper", "receiverlower", "receiverinner",
                         "cocker",     "cockhandle",    "magazinecatch", "boltstop",
                         "selector",   "grip",          "magazine",      "stock",
                         "accessory",  "firepoint",     "fireflash"};
    g.soundList = threeClickRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"mounter", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"stock", 0.5},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "stock", "muzzle"});

    apc9BoltGroup(g);

    // The barrel stands by its rear end; its group turns about a marker on that end.
    g.barrel.at = {-181, -102, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = -210;
    bp.insert_y = -102;
    bp.firepoint_x = -480;
    bp.firepoint_y = -102;
    bp.firepoint_trim_x = -180;
    bp.firepoint_trim_y = 0;
    bp.firepoint_trim_suppress_x = -30;
    bp.firepoint_trim_suppress_y = -5;
    bp.firepoint_move_width = 10;
    bp.fire_scale = 1.3;
    bp.fire_suppress_scale = 0.2;
    g.barrel.markerDx = -181;
    g.barrel.info = partInfo("バレル", "Barrel", -270, 60, false);
    g.muzzle.dy = -102;
    g.muzzle.info = partInfo("マズル", "Muzzle", -100, 0, true);

    apc9FireControl(g);
    apc9Magazine(g);
    apc9Body(g);
    apc9Stock(g);

    // Only the stocks that wrap the body come over it again.
    g.restackShape.stockOverBodyFor = {"stock03"};
    // The label stands where the stock is drawn: the stocks of these lines are moved by their
    // item offsets, which come off the label's offsets again.
    g.offsetRules = {{"stock",
                      500,
                      -70,
                      {{{"stock02", "stock03", "stock04"}, std::nullopt, std::nullopt}},
                      false,
                      {},
                      OffsetRule::LessItemOffsets::Each}};

    // Fire and smoke in front of the gun; case smoke and cases fall behind it.
    g.effects = gunEffects("PropertiesFireNormal", "Properties1");
    g.effects.caseSmokeLayer = "gunFar";
    g.effects.caseLayer = "gunFar";
    g.cartridges.caseStartScale = 1;
    g.cartridges.caseEndScale = 0.7;
    g.cartridges.caseAlpha = 0.7;
    return g;
}

GunLayout apc9Layout(const Apc9Gun& g) {
    GunLayout l = layoutFrame(g, "apc9");
    l.branches["bolt"] = boltBranch(g.bolt);
    l.branches["cocker"] = cockerBranch(g.cocker);
    for (const PartSpec* p : {&g.cockhandle, &g.boltstop, &g.hammer, &g.magazinecatch})
        l.branches[p->category] = partBranch(*p);
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["trigger"] = triggerBranch(g.trigger);
    l.branches["selector"] = selectorBranch(g.selector);
    l.branches["magazine"] = magazineBranch(g.magazine);
    for (const auto& [category, part] : g.body) l.branches[category] = partBranch(part);
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    l.restack = apc9Restack(g);
    // A category the gun does not list has no branch: asking for it builds nothing.
    const auto& list = g.createPartsList;
    std::erase_if(l.branches, [&](const auto& entry) {
        return std::find(list.begin(), list.end(), entry.first) == list.end();
    });
    return l;
}

}  // namespace layouts
