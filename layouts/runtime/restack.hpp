// A restack order as data: raise objects back to front, run by one interpreter; and the rule
// tables that pick custom offsets by the fitted part.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {
struct ItemRecord;
}

namespace layouts {

struct Build;

struct RestackEntry {
    enum class Kind {
        Raise,         // one object or group by name (a part's third pattern layer brings
                       // the later ones after it)
        WithLayers,    // an object, then every pattern layer it has, in order
        Layers,        // only the pattern layers of an object, every one in order
        Slots,         // every accessory slot group, in slot order
        FrontSlots,    // the slot groups whose item is marked front
        FamilySlots,   // the slot groups whose item is of the family `name`
        OtherSlots,    // every other slot group, fitted or not
        FrontGroups,   // every slot's front group (mountFrontGroup)
        SlotShadows,   // every slot's shadow group
        SlotLights,    // every slot's light, then its laser
        InsertRounds,  // insert_ammo 1..n
        RemoveRounds,  // removeAmmoGroup 1..n
        IfFitted,      // the nested entries, when the category's part matches an id
        List,          // every object of a list in `parts` (magazine_ammo ...), in list order
        ToBack,        // one object sent to the back of its group (a part's third pattern
                       // layer takes the later ones back with it, still over it)
        FirstFitted,   // of the nested IfFitted entries, only the first whose part matches
        SetFrame,      // a sprite shows frame `frame` (an absent object or one that is no sprite
                       // is left as it is)
        SlotUnder,     // every slot group, the one holding `matchId` under `then` (see slotUnder)
        IfNoRecord,    // the nested entries, when the category's part has no item record
    };
    Kind kind = Kind::Raise;
    std::string name;
    std::string matchId;  // IfFitted: the part id (or parent part id) to match
    std::vector<RestackEntry> then;
    bool orNoRecord = false;  // IfFitted: also when the fitted part has no item record
    bool ownIdOnly = false;   // IfFitted: the record's own part id only, not its parent's
    int frame = 1;            // SetFrame: the frame shown, 1-based
};
using RestackOrder = std::vector<RestackEntry>;

// Builders that read like the order itself.
RestackEntry raise(std::string name);
RestackEntry withLayers(std::string name);
RestackEntry slots();
RestackEntry frontSlots();
// The slot groups whose fitted item is of `family`, and every slot group but those.
RestackEntry familySlots(std::string family);
RestackEntry slotsBut(std::string family);
// Every slot's front group, the front images of accessories that lie over the gun's body.
RestackEntry frontGroups();
RestackEntry slotShadows();
RestackEntry slotLights();
RestackEntry insertRounds();
RestackEntry removeRounds();
RestackEntry ifFitted(std::string category, std::string partsId, RestackOrder then);
// The same, and also when the category's part has no item record (the default part).
RestackEntry ifFittedOrNone(std::string category, std::string partsId, RestackOrder then);
// The same, when the fitted part's record is `partsId` itself: a variant that names it as its
// parent does not match.
RestackEntry ifOwnId(std::string category, std::string partsId, RestackOrder then);
RestackEntry listed(std::string list);
RestackEntry toBack(std::string name);
// Sends the pattern layers 3, 2, 1 of an object to the back, then the object itself: it ends
// behind everything in its group with its layers just in front of it in their order.
void layersThenToBack(RestackOrder& order, const std::string& name);
// The slot groups in slot order, the slot that holds the accessory `id` (its own part id or
// its parent's, as the customisation records it) first and then the entries `under` (the part
// it goes under, raised again with its layers), so that this one slot lies under that part and
// every other slot over it. Of several slots that hold it, the one recorded last; a record that
// names it without a slot moves nothing. Without such a slot: the slots in order, `under` not run.
RestackEntry slotUnder(std::string id, RestackOrder under);
// The same, under the part `over` raised again with its pattern layers.
RestackEntry slotUnder(std::string id, std::string over);
// The nested entries, run when the part fitted in `category` has no item record (the default
// part, or an id the catalogue does not know).
RestackEntry ifNoRecord(std::string category, RestackOrder then);
// The slot `slotUnder(id, ...)` puts under its part now, if any.
std::optional<int> slotHolding(Build& b, const std::string& id);
// A chain of IfFitted entries of which only the first that matches runs: a rule table picked
// by the fitted part, where a part that matches an earlier row is not also taken by a later one.
RestackEntry firstFitted(RestackOrder alternatives);
// The sprite `name` shows frame `frame` (kept within its frames); with ifFitted, a frame picked
// by the fitted part.
RestackEntry setFrame(std::string name, int frame);
// Appends several raises.
void raiseAll(RestackOrder& order, std::initializer_list<const char*> names);
// A member's edits to its template's order: the entries put right after the one that raises
// `after` (a raise, or a raise with layers), or the entry that raises `name` taken out. False
// when no entry raises that name, so an edit that no longer meets its template is seen.
bool insertAfter(RestackOrder& order, const std::string& after, RestackOrder entries);
// The same, right before the entry that raises `before`.
bool insertBefore(RestackOrder& order, const std::string& before, RestackOrder entries);
bool removeEntry(RestackOrder& order, const std::string& name);

// Custom offsets of a category's information record, by the fitted part: the first matching
// id (the item's parts_id or parent_parts_id) wins; otherwise the default.
struct OffsetRule {
    std::string category;
    std::optional<double> defaultX, defaultY;
    struct Match {
        std::vector<std::string> ids;  // empty: any fitted part that has an item record
        std::optional<double> x, y;
        // The offsets this match gives stand as given, whatever the item's own offsets: only
        // an axis it leaves to the default loses them (as `lessItemOffsets` says).
        bool asGiven = false;
    };
    std::vector<Match> matches;
    // Looks the part up even when it has no part id (the default part's record is nil, so
    // the default applies); other rules skip the look-up then.
    bool lookUpWithoutId = false;
    // Set: the category whose fitted part picks the offsets (the muzzle's label follows the
    // barrel); unset: the record's own category.
    std::optional<std::string> fittedCategory{};
    // Whether the matched part's own item offsets (`offsetX`, `offsetY`) come off the offsets
    // the match gives (the match's, else the default): not at all; each one the item has; or
    // both, only when the item has both (the match gives its values unchanged otherwise).
    enum class LessItemOffsets { No, Each, Both };
    LessItemOffsets lessItemOffsets = LessItemOffsets::No;
    // The matches compare the item's own part id alone: a variant of a listed part does not
    // match.
    bool idOnly = false;
    // The rule leaves the record as its branch wrote it while the default part (no part id) is
    // fitted; only a fitted part takes the default or a match.
    bool onlyWhenFitted = false;
};

// One test on the fitted part of a category: it is one of the ids (or a variant of one), it has
// no item record (the default part, an unknown id), or it has any record at all.
struct FitTest {
    enum class Kind { OneOf, NoRecord, AnyRecord };
    std::string category;
    Kind kind = Kind::OneOf;
    std::vector<std::string> ids;
};
FitTest fittedOneOf(std::string category, std::vector<std::string> ids);
FitTest fittedNoRecord(std::string category);
FitTest fittedAnyRecord(std::string category);

// Places a part by the fitted parts and shows or hides it; its shadow follows it. The first
// row whose tests all hold applies (a row without tests always holds); no row: nothing changes.
struct PlacementRule {
    enum class Shown { Unchanged, Shown, Hidden };
    std::string name;  // the part in `parts`
    struct Row {
        std::vector<FitTest> when;
        std::optional<double> x;  // from the screen centre; unset: x stays
        Shown shown = Shown::Unchanged;
        // From the screen centre; unset: y stays. A place given on both axes is where the part
        // rests whatever its own item's offsets moved it to when it was built.
        std::optional<double> y{};
    };
    std::vector<Row> rows;
    // A row's x is where the part stands before its own item's `offsetX`, which is then added:
    // a sight placed by another part stays moved by its own offset.
    bool plusOwnOffsetX = false;
    // Parts that follow the placed part once a row has placed it, each only where it exists and
    // in order: it stands at (dx, dy) from `from`, the placed part or a follower placed before
    // it (the pieces of a bipod follow its body). Their shadows follow them too.
    struct Follower {
        std::string name, from;
        double dx = 0, dy = 0;
    };
    std::vector<Follower> followers{};
};

// Debug transparency rows: an object and the opacity it gets when the switch is on.
struct TransRow {
    std::string name;
    double alpha;
};

// Appends the rows that make the pattern layers 1 to 3 of each part see-through at 0.3,
// layer 1 of every part first; a row for a third layer also reaches the later ones.
void addLayerRows(std::vector<TransRow>& rows, const std::vector<std::string>& parts);

// Runs the order, the debug hooks, the offset rules and then the placement rules.
void runRestack(Build& b, const RestackOrder& order, const std::vector<TransRow>& trans,
                const std::vector<OffsetRule>& rules,
                const std::vector<PlacementRule>& placements = {});
// The order alone, without the debug hooks and the rules.
void runOrder(Build& b, const RestackOrder& order);
// The placement rules alone, in order.
void runPlacementRules(Build& b, const std::vector<PlacementRule>& placements);
// Whether the test holds for what is fitted now.
bool fitHolds(Build& b, const FitTest& test);
// True when the part in `category` is `id` or a variant of it (with `ownIdOnly`, `id` itself).
// False when nothing is built there, it names no part or its part has no item record.
bool fittedMatches(Build& b, const std::string& category, const std::string& id,
                   bool ownIdOnly = false);
// True when the item is one of the ids or a variant of one.
bool fitsAny(const host::ItemRecord& item, const std::vector<std::string>& ids);

}  // namespace layouts
