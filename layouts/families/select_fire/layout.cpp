// The family's module data over the second-tuning frame, and how a part keeps only some of its
// identity fields.
#include "layouts/families/select_fire/select_fire.hpp"

#include <algorithm>
#include <utility>

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/touch_area.hpp"

namespace layouts {

// The wrapped branch runs first, because the record to trim is looked up by category only
// afterwards; if none is found, nothing is changed. With {false, true}, as ar7090 gives its hand
// guard, the category is reset and the part id stays.
Branch keepingIdentity(Branch branch, std::string category, KeptIdentity kept) {
    return [branch = std::move(branch), category = std::move(category), kept](Build& b,
                                                                              host::Request& r) {
        branch(b, r);
        host::PartRecord* rec = host::findRecord(b.host.parts.get(category));
        if (!rec) return;
        if (!kept.category) rec->category.reset();
        if (!kept.parts_id) rec->parts_id.reset();
    };
}

// Unlike slotShadowsAndRounds, this leaves out removeRounds(): boltAndBarrelGroup adds that step
// right after the bolt, so an order built from this one takes it from there.
void slotShadowsFlashAndRounds(RestackOrder& o) {
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
}

void boltAndBarrelGroup(RestackOrder& o) {
    raiseAll(o, {"receiverinner", "magazineGroup", "bolt"});
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup"});
    o.push_back(withLayers("gastube"));
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup", "gasblock"});
    o.push_back(withLayers("muzzle"));
}

void slotsThen(RestackOrder& o, std::initializer_list<const char*> over) {
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, over);
    o.push_back(slotLights());
}

GunLayout selectFireLayout(const SelectFireRifle& g) {
    GunLayout l = secondTuningLayout(g);
    l.family = "select_fire";
    // The restack, or the raising of the front slots, follows each branch directly.
    l.finishingUpdate = false;
    if (g.bipod) {
        l.branches["bipod"] = builtInBipodBranch(*g.bipod);
        std::erase(l.partless, "bipod");
    }
    // A gun with a touch area must also have a selector branch, since at() throws without one.
    if (g.selectorTouch)
        l.branches["selector"] = withTouchArea(l.branches.at("selector"), *g.selectorTouch);
    // This comes last so that it also wraps the bipod and touch-area branches set above; a listed
    // category that has no branch is skipped.
    for (const auto& [category, kept] : g.identities)
        if (auto branch = l.branches.find(category); branch != l.branches.end())
            branch->second = keepingIdentity(std::move(branch->second), category, kept);
    return l;
}

}  // namespace layouts
