/*
 * Rearranges the drawing order and placement of a gun's parts. Small builder functions turn names
 * and ids into entries; an order is a list of them, which insertAfter, insertBefore and
 * removeEntry can edit before it is run. The internal run walks the order and calls itself for the
 * nested orders of conditional entries, testing what is fitted through fittedItem. runRestack is
 * the full pass: order, development switches, stored offsets, then placement rules; runOrder does
 * the first of these alone. What is fitted is looked up afresh each time, not remembered between
 * passes.
 */
#include "layouts/runtime/restack.hpp"

#include <algorithm>

#include "engine/sprite.hpp"
#include "layouts/runtime/build.hpp"

namespace layouts {

// The four initialisers are the kind, the name, the id to match and the nested order. What the
// name means depends on the kind: a part or group here, a slot family or a part category in other
// entries.
RestackEntry raise(std::string name) {
    return {RestackEntry::Kind::Raise, std::move(name), "", {}};
}
RestackEntry withLayers(std::string name) {
    return {RestackEntry::Kind::WithLayers, std::move(name), "", {}};
}
RestackEntry slots() {
    return {RestackEntry::Kind::Slots, "", "", {}};
}
RestackEntry frontSlots() {
    return {RestackEntry::Kind::FrontSlots, "", "", {}};
}
RestackEntry familySlots(std::string family) {
    return {RestackEntry::Kind::FamilySlots, std::move(family), "", {}};
}
RestackEntry slotsBut(std::string family) {
    return {RestackEntry::Kind::OtherSlots, std::move(family), "", {}};
}
RestackEntry frontGroups() {
    return {RestackEntry::Kind::FrontGroups, "", "", {}};
}
RestackEntry slotShadows() {
    return {RestackEntry::Kind::SlotShadows, "", "", {}};
}
RestackEntry slotLights() {
    return {RestackEntry::Kind::SlotLights, "", "", {}};
}
RestackEntry insertRounds() {
    return {RestackEntry::Kind::InsertRounds, "", "", {}};
}
RestackEntry removeRounds() {
    return {RestackEntry::Kind::RemoveRounds, "", "", {}};
}
RestackEntry ifFitted(std::string category, std::string partsId, RestackOrder then) {
    return {RestackEntry::Kind::IfFitted, std::move(category), std::move(partsId), std::move(then)};
}
RestackEntry ifFittedOrNone(std::string category, std::string partsId, RestackOrder then) {
    // Shares the IfFitted kind and differs by a flag, so holds() judges it and it can also serve
    // as an alternative of firstFitted.
    RestackEntry e = ifFitted(std::move(category), std::move(partsId), std::move(then));
    e.orNoRecord = true;
    return e;
}
RestackEntry ifOwnId(std::string category, std::string partsId, RestackOrder then) {
    RestackEntry e = ifFitted(std::move(category), std::move(partsId), std::move(then));
    // Limits the match to the item's own id; without the flag an item whose parent id equals
    // partsId matches too.
    e.ownIdOnly = true;
    return e;
}
RestackEntry listed(std::string list) {
    return {RestackEntry::Kind::List, std::move(list), "", {}};
}
RestackEntry toBack(std::string name) {
    return {RestackEntry::Kind::ToBack, std::move(name), "", {}};
}
void layersThenToBack(RestackOrder& order, const std::string& name) {
    // Counts down because each entry goes behind the ones before it: layers 3, 2, 1 and then the
    // part leave the part at the bottom with layers 1, 2, 3 above it. The "_layer3" entry takes
    // any later layers along when it runs.
    for (int i = 3; i >= 1; --i) order.push_back(toBack(name + "_layer" + std::to_string(i)));
    order.push_back(toBack(name));
}
// The alternatives must be IfFitted entries, made by ifFitted, ifFittedOrNone or ifOwnId; holds()
// is false for other kinds, so they would be passed over.
RestackEntry firstFitted(RestackOrder alternatives) {
    return {RestackEntry::Kind::FirstFitted, "", "", std::move(alternatives)};
}
RestackEntry setFrame(std::string name, int frame) {
    RestackEntry e{RestackEntry::Kind::SetFrame, std::move(name), "", {}};
    e.frame = frame;
    return e;
}
// The id goes into the match field and the name stays empty, because the slot is found from the
// customisation at run time and not by name.
RestackEntry slotUnder(std::string id, RestackOrder under) {
    return {RestackEntry::Kind::SlotUnder, "", std::move(id), std::move(under)};
}
RestackEntry slotUnder(std::string id, std::string over) {
    return slotUnder(std::move(id), RestackOrder{withLayers(std::move(over))});
}
RestackEntry ifNoRecord(std::string category, RestackOrder then) {
    return {RestackEntry::Kind::IfNoRecord, std::move(category), "", std::move(then)};
}
void raiseAll(RestackOrder& order, std::initializer_list<const char*> names) {
    for (const char* n : names) order.push_back(raise(n));
}

namespace {

// Finds the first Raise or WithLayers entry of that name at the top level. Entries inside a nested
// order are not searched, nor are other kinds that carry the same name, such as ToBack.
RestackOrder::iterator entryRaising(RestackOrder& order, const std::string& name) {
    return std::find_if(order.begin(), order.end(), [&](const RestackEntry& e) {
        return (e.kind == RestackEntry::Kind::Raise || e.kind == RestackEntry::Kind::WithLayers) &&
               e.name == name;
    });
}

}  // namespace

// Returns false and leaves the order unchanged when nothing raises the named part, so a caller can
// tell that its anchor is gone. The new entries keep their own sequence.
bool insertAfter(RestackOrder& order, const std::string& after, RestackOrder entries) {
    auto it = entryRaising(order, after);
    if (it == order.end()) return false;
    order.insert(std::next(it), std::make_move_iterator(entries.begin()),
                 std::make_move_iterator(entries.end()));
    return true;
}

bool insertBefore(RestackOrder& order, const std::string& before, RestackOrder entries) {
    auto it = entryRaising(order, before);
    if (it == order.end()) return false;
    // Inserting may reallocate the order, so iterators into it that a caller holds are no longer
    // valid afterwards.
    order.insert(it, std::make_move_iterator(entries.begin()),
                 std::make_move_iterator(entries.end()));
    return true;
}

// Removes one entry only: if the part is raised twice, the later entry stays and still takes
// effect.
bool removeEntry(RestackOrder& order, const std::string& name) {
    auto it = entryRaising(order, name);
    if (it == order.end()) return false;
    order.erase(it);
    return true;
}

// Null when there is no record, when the record carries no id, or when the id leads to no item.
// The "no record" tests in this code are built on this result, so they hold in all three cases.
const host::ItemRecord* fittedItem(Build& b, const std::string& category) {
    const host::PartRecord* rec = host::findRecord(b.host.parts.get(category));
    return rec && rec->parts_id ? b.item(rec->parts_id) : nullptr;
}

namespace {

// Parts are tried before groups, so a part hides a group of the same name.
engine::DisplayObject* lookUp(Build& b, const std::string& name) {
    if (auto* o = b.host.parts.get(name)) return o;
    return b.host.group(name);
}

// n indexes mountGroup without a check, so callers must keep it within the group; the loops here
// run from 1 to enableAccessoryNum.
const host::SlotRecord* slotOf(Build& b, int n) {
    const host::PartRecord* rec = host::findRecord(b.host.mountGroup[size_t(n)].get());
    return rec ? rec->as<host::SlotRecord>() : nullptr;
}

// A slot without a record, or with is_front unset, counts as not front.
bool isFront(Build& b, int n) {
    const host::SlotRecord* slot = slotOf(b, n);
    return slot && slot->is_front && *slot->is_front == 1;
}

// A slot without a record belongs to no family, so slotsBut raises it whatever family it names.
bool isOfFamily(Build& b, int n, const std::string& family) {
    const host::SlotRecord* slot = slotOf(b, n);
    return slot && slot->family == family;
}

// The pattern layers after the third of the part whose third layer is `name`, in order; none
// for any other name. A hand-written order names layers 1 to 3; a part whose item lists more
// patterns has its later layers follow the third wherever the order puts it.
std::vector<engine::DisplayObject*> layersAfterThird(Build& b, const std::string& name) {
    static const std::string third = "_layer3";
    // The length test also turns away a bare "_layer3", which would leave an empty part name. For
    // "grip_layer3" the name looked up is "grip"; with five layers the result is layers 4 and 5.
    if (name.size() <= third.size() || !name.ends_with(third)) return {};
    auto all = b.host.parts.layersOf(name.substr(0, name.size() - third.size()));
    if (all.size() <= 3) return {};
    return {all.begin() + 3, all.end()};
}

// Whether an IfFitted entry's part is fitted now.
bool holds(Build& b, const RestackEntry& e) {
    return e.kind == RestackEntry::Kind::IfFitted &&
           (fittedMatches(b, e.name, e.matchId, e.ownIdOnly) ||
            (e.orNoRecord && !fittedItem(b, e.name)));
}

}  // namespace

// Matches an entry by its own id or its parent's. The result is empty both when nothing matches
// and when the matching entry has no slot number, so callers must test it.
std::optional<int> slotHolding(Build& b, const std::string& id) {
    // The customisation is visited in the order its entries were made, so the last match is
    // the same at every restack.
    const host::CustomEntry* last = b.host.customInfo.lastWhere(
        [&](const host::CustomEntry& e) { return e.parts_id == id || e.parent_parts_id == id; });
    return last ? last->accessory_no : std::nullopt;
}

namespace {

// Entries take effect one after another, so a later entry can override where an earlier one left
// the same part. Conditional entries recurse into their nested order at their own place in the
// sequence.
void run(Build& b, const RestackOrder& order) {
    auto& u = b.host.utools;
    for (const auto& e : order) {
        using K = RestackEntry::Kind;
        switch (e.kind) {
            case K::Raise:
                u.parentParts(lookUp(b, e.name));
                for (auto* layer : layersAfterThird(b, e.name)) u.parentParts(layer);
                break;
            // Raises the part first and then falls through to raise its layers, so that the layers
            // follow the part. The layer list already holds those after the third, so no extra
            // step is needed as it is for Raise.
            case K::WithLayers:
                u.parentParts(lookUp(b, e.name));
                [[fallthrough]];
            case K::Layers:
                for (auto* layer : b.host.parts.layersOf(e.name)) u.parentParts(layer);
                break;
            case K::Slots:
                // Slots are numbered from 1, so index 0 of mountGroup is not touched and the group
                // must hold at least enableAccessoryNum + 1 elements.
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n)
                    u.parentParts(b.host.mountGroup[size_t(n)].get());
                break;
            case K::FrontSlots:
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n)
                    if (isFront(b, n)) u.parentParts(b.host.mountGroup[size_t(n)].get());
                break;
            // One loop serves both kinds: the comparison keeps members of the family for
            // FamilySlots and the rest for OtherSlots. Together the two kinds cover each slot
            // once.
            case K::FamilySlots:
            case K::OtherSlots:
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n)
                    if (isOfFamily(b, n, e.name) == (e.kind == K::FamilySlots))
                        u.parentParts(b.host.mountGroup[size_t(n)].get());
                break;
            case K::FrontGroups:
                // The front groups may be fewer than the enabled slots, so the index is checked
                // against the size; slots beyond it are skipped.
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n)
                    if (size_t(n) < b.host.mountFrontGroup.size())
                        u.parentParts(b.host.mountFrontGroup[size_t(n)].get());
                break;
            case K::SlotShadows:
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n)
                    u.parentParts(b.host.mountShadowGroup[size_t(n)].get());
                break;
            case K::SlotLights:
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n) {
                    std::string base = "accessory" + std::to_string(n);
                    u.parentParts(b.host.parts.get(base + "_flash"));
                    u.parentParts(b.host.parts.get(base + "_laser"));
                }
                break;
            case K::InsertRounds:
                for (int i = 1; i <= b.host.init.insertAmmoImageNum; ++i)
                    u.parentParts(b.host.parts.item("insert_ammo", size_t(i)));
                break;
            case K::RemoveRounds:
                for (int i = 1; i <= b.host.init.removeAmmoInsertImageNum; ++i)
                    if (size_t(i) < b.host.removeAmmoGroup.size())
                        u.parentParts(b.host.removeAmmoGroup[size_t(i)].get());
                break;
            case K::ToBack: {
                // The later layers go back first, the last of them first, so that they stand
                // over the third in their order.
                auto later = layersAfterThird(b, e.name);
                for (auto it = later.rbegin(); it != later.rend(); ++it) (*it)->toBack();
                if (auto* o = lookUp(b, e.name)) o->toBack();
                break;
            }
            // The frame is held within the sprite: 5 on a three-frame sprite shows 3, and 0 shows
            // 1. The inner max keeps the upper bound at 1 for a length of 0, since clamp needs its
            // bounds in order. An object that is not a sprite, or is not found, is left alone.
            case K::SetFrame:
                if (auto* sprite = dynamic_cast<engine::Sprite*>(lookUp(b, e.name)))
                    sprite->setFrame(std::clamp(e.frame, 1, std::max(1, sprite->length())));
                break;
            case K::IfFitted:
                if (holds(b, e)) run(b, e.then);
                break;
            case K::IfNoRecord:
                if (!fittedItem(b, e.name)) run(b, e.then);
                break;
            case K::SlotUnder: {
                const std::optional<int> under = slotHolding(b, e.matchId);
                // The number comes from the customisation, so it is checked before it is used as
                // an index. If it is absent or out of range the nested order is not run either.
                if (under && *under >= 1 && *under <= b.host.init.enableAccessoryNum) {
                    u.parentParts(b.host.mountGroup[size_t(*under)].get());
                    run(b, e.then);
                }
                // With four slots and slot 2 found, the sequence is slot 2, the nested order, then
                // slots 1, 3 and 4. An empty optional equals no number, so without a match all the
                // slots are raised here.
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n)
                    if (n != under) u.parentParts(b.host.mountGroup[size_t(n)].get());
                break;
            }
            case K::FirstFitted:
                for (const auto& alternative : e.then)
                    if (holds(b, alternative)) {
                        run(b, alternative.then);
                        // Leaves the loop over alternatives, so later ones that also hold are not
                        // run; the break after the loop ends the case.
                        break;
                    }
                break;
            case K::List:
                for (const auto& o : b.host.parts.list(e.name)) u.parentParts(o.get());
                break;
        }
    }
}

// Takes the item's own offsets off the ones a rule's match gives, as the rule says.
void lessItemOffsets(OffsetRule::LessItemOffsets how, const host::ItemRecord& item,
                     const OffsetRule::Match& match, std::optional<double>& x,
                     std::optional<double>& y) {
    using L = OffsetRule::LessItemOffsets;
    // Both is all or nothing: an item with just one of its two offsets changes neither axis.
    // Settings other than No and Both go on to treat each axis by itself.
    if (how == L::No || (how == L::Both && !(item.offsetX && item.offsetY))) return;
    // An axis the rule gives no value for stays as the branch wrote it; one the match gives as
    // it stands keeps that value.
    if (item.offsetX && x && !(match.asGiven && match.x)) x = *x - *item.offsetX;
    // A value of 12 with an item offset of 3 becomes 9. If the match is asGiven and supplies y
    // itself, 12 stays; a y that came from the rule's default is still reduced.
    if (item.offsetY && y && !(match.asGiven && match.y)) y = *y - *item.offsetY;
}

}  // namespace

// For reordering alone: alphas, stored offsets and placements are left as they are.
void runOrder(Build& b, const RestackOrder& order) {
    run(b, order);
}

bool fittedMatches(Build& b, const std::string& category, const std::string& id, bool ownIdOnly) {
    const host::ItemRecord* item = fittedItem(b, category);
    // Nothing fitted never matches, so a caller that wants an empty place to count must test for
    // it separately, as holds() does with orNoRecord.
    if (!item) return false;
    return ownIdOnly ? item->parts_id == id : fitsAny(*item, {id});
}

// An empty list matches nothing. A caller for whom an empty list means any item has to check that
// itself, as runRestack does.
bool fitsAny(const host::ItemRecord& item, const std::vector<std::string>& ids) {
    for (const auto& id : ids)
        if (item.parts_id == id || (item.parent_parts_id && *item.parent_parts_id == id))
            return true;
    return false;
}

FitTest fittedOneOf(std::string category, std::vector<std::string> ids) {
    return {std::move(category), FitTest::Kind::OneOf, std::move(ids)};
}
FitTest fittedNoRecord(std::string category) {
    return {std::move(category), FitTest::Kind::NoRecord, {}};
}
FitTest fittedAnyRecord(std::string category) {
    return {std::move(category), FitTest::Kind::AnyRecord, {}};
}

bool fitHolds(Build& b, const FitTest& test) {
    const host::ItemRecord* item = fittedItem(b, test.category);
    switch (test.kind) {
        case FitTest::Kind::OneOf:
            // An empty id list makes this test fail even with an item fitted; fittedAnyRecord is
            // the test for any item.
            return item && fitsAny(*item, test.ids);
        case FitTest::Kind::NoRecord:
            return !item;
        case FitTest::Kind::AnyRecord:
            return item != nullptr;
    }
    return false;
}

// For each rule the first row whose tests all hold is applied and the rest are ignored. A row
// without tests holds at once, so it works as a default and must come last.
void runPlacementRules(Build& b, const std::vector<PlacementRule>& placements) {
    for (const auto& rule : placements) {
        engine::DisplayObject* part = b.host.parts.get(rule.name);
        if (!part) continue;
        for (const auto& row : rule.rows) {
            bool holds = true;
            for (const auto& t : row.when) holds = holds && fitHolds(b, t);
            if (!holds) continue;
            if (row.x) {
                // Set from the centre and not added to the old place, so running the rules again
                // does not make the part drift. With a centre of 400, a row x of 30 and an own
                // offset of 5, the part lands at 435.
                part->x = b.cx() + *row.x;
                const host::ItemRecord* own =
                    rule.plusOwnOffsetX ? fittedItem(b, rule.name) : nullptr;
                if (own && own->offsetX) part->x += *own->offsetX;
            }
            // Only x can take the item's own offset; y is the centre plus the row's value.
            if (row.y) part->y = b.cy() + *row.y;
            if (row.shown != PlacementRule::Shown::Unchanged)
                part->isVisible = row.shown == PlacementRule::Shown::Shown;
            // Runs after the part has moved, so a follower led by it gets the new place. Followers
            // are handled in their listed sequence, so one placed earlier can lead a later one. A
            // rule with no matching row moves none of them.
            for (const auto& f : rule.followers) {
                engine::DisplayObject* follower = b.host.parts.get(f.name);
                engine::DisplayObject* leader = b.host.parts.get(f.from);
                if (!follower || !leader) continue;
                follower->x = leader->x + f.dx;
                follower->y = leader->y + f.dy;
            }
            break;
        }
    }
    // The shadows take their parts' place and visibility.
    if (!placements.empty()) b.host.syncShadows();
}

void runRestack(Build& b, const RestackOrder& order, const std::vector<TransRow>& trans,
                const std::vector<OffsetRule>& rules,
                const std::vector<PlacementRule>& placements) {
    // The order runs first and the placement rules last. The stages between write alphas and
    // stored offsets, not the drawing order.
    run(b, order);
    if (b.host.dev.isMagazineAmmoForward) b.host.utools.debugMagazine();
    if (b.host.dev.transparentParts)
        for (const auto& row : trans)
            if (auto* o = b.host.parts.get(row.name)) {
                o->alpha = row.alpha;
                // A row naming a third layer fades the later ones with it, so the rows need to
                // name just layers 1 to 3.
                for (auto* layer : layersAfterThird(b, row.name)) layer->alpha = row.alpha;
            }

    for (const auto& rule : rules) {
        auto info = b.host.partsInfo.find(rule.category);
        if (info == b.host.partsInfo.end()) continue;
        // The rule can look at the part fitted in one category while it writes the offsets of
        // another; without fittedCategory both are the same.
        const host::PartRecord* rec =
            host::findRecord(b.host.parts.get(rule.fittedCategory.value_or(rule.category)));
        std::optional<std::string> id = rec ? rec->parts_id : std::nullopt;
        // Skips the whole rule, defaults included, so the stored offsets keep their earlier
        // values.
        if (rule.onlyWhenFitted && !id) continue;
        // Defaults stand unless a match overrides them, one axis at a time: with a default x of 10
        // and a match that gives only y, x stays 10.
        std::optional<double> x = rule.defaultX, y = rule.defaultY;
        if (id || rule.lookUpWithoutId) {
            if (const host::ItemRecord* item = b.item(id)) {
                for (const auto& m : rule.matches) {
                    const bool listed = rule.idOnly ? std::find(m.ids.begin(), m.ids.end(),
                                                                item->parts_id) != m.ids.end()
                                                    : fitsAny(*item, m.ids);
                    // A match with no ids accepts any item. The first accepted match ends the
                    // search, so such a catch-all belongs after the specific ones.
                    if (!m.ids.empty() && !listed) continue;
                    if (m.x) x = m.x;
                    if (m.y) y = m.y;
                    lessItemOffsets(rule.lessItemOffsets, *item, m, x, y);
                    break;
                }
            }
        }
        // An axis with neither a default nor a matched value is not written, so the stored offset
        // survives.
        if (x) info->second.custom_offset_x = *x;
        if (y) info->second.custom_offset_y = *y;
    }
    runPlacementRules(b, placements);
}

// Appends three rows per part at alpha 0.3, grouped by layer number: parts a and b give a_layer1,
// b_layer1, a_layer2 and so on, six rows in all. Rows already in the list are kept.
void addLayerRows(std::vector<TransRow>& rows, const std::vector<std::string>& parts) {
    for (int i = 1; i <= 3; ++i)
        for (const auto& part : parts) rows.push_back({part + "_layer" + std::to_string(i), 0.3});
}

}  // namespace layouts
