/*
 * Makes browninghp by copying the whole of cz75b and overwriting it piece by piece, and holds the
 * helpers for the order, effects and layout of such guns. The pieces edit entries that must
 * already exist, so the copy has to come first. The finished data becomes a GunLayout laid over
 * the hammer pistols' own.
 */
#include "layouts/families/single_action_pistol/single_action_pistol.hpp"

#include <algorithm>

#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

SingleActionPistol browninghp() {
    // Over the frame-lever hammer pistols' template: the same categories, sounds and effects.
    SingleActionPistol g;
    // Only the base part is assigned, so the placementRules and tutorialMagStep declared in
    // SingleActionPistol itself start out empty.
    static_cast<HammerPistol&>(g) = cz75b();
    g.gun_id = "browninghp";
    g.transPartsList = {{"cocker", 0.5},        {"cockhandle", 0.5}, {"barrel", 0.5},
                        {"receiverlower", 0.3}, {"mounter", 0.4},    {"selector", 0.3},
                        {"grip", 0.3},          {"magazine", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "grip"});

    // Pieces such as browninghpFrame look parts up with body.at, which throws when the copied gun
    // lacks the category.
    browninghpSlideAndBarrel(g);
    browninghpHammerAndTrigger(g);
    browninghpControls(g);
    browninghpMagazine(g);
    browninghpFrame(g);
    browninghpAccessories(g);
    g.restack = singleActionRestack(browninghpOrder());
    g.tutorialMagStep = 20;
    return g;
}

PartSpec slideFollower(const char* category, const char* from, double dx, double dy,
                       host::PartInfo info) {
    PartSpec s = partAt(category, dx, dy);
    s.at.from = from;
    s.storeOffsets = true;
    s.id = category;
    s.info = std::move(info);
    return s;
}

RestackOrder singleActionRestack(const RestackOrder& own, bool gripSafetyShadow) {
    std::vector<std::string> shadows = {"cockShadowGroup", "barrelShadowGroup", "hammer_shadow",
                                        "triggerShadowGroup", "receiverlower_shadow"};
    // Order counts here: this shadow goes between the frame's and the magazine's.
    if (gripSafetyShadow) shadows.push_back("gripsafety_shadow");
    shadows.push_back("magazine_shadow");
    return pistolRestack(shadows, own);
}

Effects singleActionEffects(bool firePort) {
    Effects e = pistolEffects();
    if (firePort) addFirePort(e, 0.5);
    return e;
}

GunLayout singleActionPistolLayout(const SingleActionPistol& g) {
    GunLayout l = hammerPistolLayout(g);
    l.family = "single_action_pistol";
    l.placementRules = g.placementRules;
    l.tutorialMagStep = g.tutorialMagStep;
    return l;
}

}  // namespace layouts
