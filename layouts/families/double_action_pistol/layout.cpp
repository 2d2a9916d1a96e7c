#include "layouts/families/double_action_pistol/double_action_pistol.hpp"

#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

DoubleActionPistol hk45() {
    // Over the frame-lever hammer pistols' template: the same sounds, effects and cartridge
    // sheets; its own parts, a back strap and no grip screw.
    DoubleActionPistol g;
    static_cast<HammerPistol&>(g) = cz75b();
    g.gun_id = "hk45";
    g.createPartsList = {"bolt",      "cockhandle", "cocker",   "frontsight",    "rearsight",
                         "barrel",    "hammer",     "trigger",  "receiverlower", "magazinecatch",
                         "backstrap", "boltstop",   "selector", "grip",          "magazine",
                         "muzzle",    "accessory",  "mounter",  "firepoint",     "fireflash"};
    g.transPartsList = {{"cocker", 0.5},        {"cocker_sub", 0.5}, {"barrel", 0.5},
                        {"receiverlower", 0.3}, {"mounter", 0.4},    {"selector", 0.5},
                        {"grip", 0.3},          {"magazine", 0.5},   {"boltstop", 0.5},
                        {"backstrap", 0.3}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "cocker_sub", "backstrap"});
    g.body.erase("gripscrew");

    hk45SlideAndBarrel(g);
    hk45HammerAndTrigger(g);
    hk45Controls(g);
    hk45Magazine(g);
    hk45Frame(g);
    hk45Accessories(g);
    g.restack = doubleActionRestack(hk45Shadows(), hk45Order());
    return g;
}

host::SelectorPosition decockPosition(double degree, std::optional<int> returnPosition) {
    host::SelectorPosition p = frameLeverPosition(degree, false, 0, std::nullopt, true);
    p.is_decock = true;
    p.decock_mode = "half";
    p.return_position = returnPosition;
    return p;
}

std::vector<std::string> hk45Shadows() {
    return {"cockShadowGroup",    "barrelShadowGroup",    "hammer_shadow",
            "triggerShadowGroup", "receiverlower_shadow", "magazine_shadow"};
}

RestackOrder doubleActionRestack(const std::vector<std::string>& shadows, const RestackOrder& own) {
    // The shadows laid straight into gunShadow that the order does not name (the slide's sub
    // image's, the back strap's) are raised first, in the order they are built: behind every
    // named one, as before, but put back there when their part is refitted.
    std::vector<std::string> all = {"cocker_sub_shadow", "backstrap_shadow"};
    all.insert(all.end(), shadows.begin(), shadows.end());
    return pistolRestack(all, own);
}

RestackOrder hk45Order() {
    RestackOrder o;
    o.push_back(removeRounds());
    o.push_back(insertRounds());
    raiseAll(o, {"magazineGroup", "bolt", "barrel"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrel_center", "barrelGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup", "cockhandle"});
    o.push_back(withLayers("cocker"));
    raiseAll(o, {"frontsight", "rearsight"});
    o.push_back(withLayers("cocker_sub"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("backstrap"));
    raiseAll(o, {"cockerGroup", "magazinecatch", "grip", "selector", "boltstop", "mounter"});
    return o;
}

GunLayout doubleActionPistolLayout(const DoubleActionPistol& g) {
    GunLayout l = hammerPistolLayout(g);
    l.family = "double_action_pistol";
    l.partless = g.partless;
    for (const std::string& c : g.partless) l.branches.erase(c);
    // A part carrying a loaded-chamber indicator's record is handed to the indicator action.
    for (const auto& [category, spec] : g.body)
        if (std::holds_alternative<host::ChamberIndicator>(spec.mech))
            l.branches[category] = indicatorBranch(spec);
    return l;
}

}  // namespace layouts
