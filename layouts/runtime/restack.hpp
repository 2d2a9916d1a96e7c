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
        Raise,         // one object or group by name
        WithLayers,    // an object, then its pattern layers 1 to 3
        Layers,        // only the pattern layers 1 to 3 of an object
        Slots,         // every accessory slot group, in slot order
        FrontSlots,    // the slot groups whose item is marked front
        SlotShadows,   // every slot's shadow group
        SlotLights,    // every slot's light, then its laser
        InsertRounds,  // insert_ammo 1..n
        RemoveRounds,  // removeAmmoGroup 1..n
        IfFitted,      // the nested entries, when the category's part matches an id
        List,          // every object of a list in `parts` (magazine_ammo ...), in list order
        ToBack,        // one object sent to the back of its group
    };
    Kind kind = Kind::Raise;
    std::string name;
    std::string matchId;  // IfFitted: the part id (or parent part id) to match
    std::vector<RestackEntry> then;
};
using RestackOrder = std::vector<RestackEntry>;

// Builders that read like the order itself.
RestackEntry raise(std::string name);
RestackEntry withLayers(std::string name);
RestackEntry slots();
RestackEntry frontSlots();
RestackEntry slotShadows();
RestackEntry slotLights();
RestackEntry insertRounds();
RestackEntry removeRounds();
RestackEntry ifFitted(std::string category, std::string partsId, RestackOrder then);
RestackEntry listed(std::string list);
RestackEntry toBack(std::string name);
// Appends several raises.
void raiseAll(RestackOrder& order, std::initializer_list<const char*> names);

// Custom offsets of a category's information record, by the fitted part: the first matching
// id (the item's parts_id or parent_parts_id) wins; otherwise the default.
struct OffsetRule {
    std::string category;
    std::optional<double> defaultX, defaultY;
    struct Match {
        std::vector<std::string> ids;
        std::optional<double> x, y;
    };
    std::vector<Match> matches;
    // Looks the part up even when it has no part id (the default part's record is nil, so
    // the default applies); other rules skip the look-up then.
    bool lookUpWithoutId = false;
};

// Debug transparency rows: an object and the opacity it gets when the switch is on.
struct TransRow {
    std::string name;
    double alpha;
};

// Runs the order, the debug hooks and the offset rules.
void runRestack(Build& b, const RestackOrder& order, const std::vector<TransRow>& trans,
                const std::vector<OffsetRule>& rules);
// True when the part in `category` is `id` or a variant of it.
bool fittedMatches(Build& b, const std::string& category, const std::string& id);
// True when the item is one of the ids or a variant of one.
bool fitsAny(const host::ItemRecord& item, const std::vector<std::string>& ids);

}  // namespace layouts
