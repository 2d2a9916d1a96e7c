// A shooting range's target table: the targets the range can show, each with its scored hit
// zones, and `getTargetData`, which picks out the targets of one category among those spawned.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ranges {

// A missing, unreadable or malformed table file, or a name that is no range; the message names
// the file and the place.
class TargetTableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The three categories a target can belong to, as the range scene asks for them.
inline constexpr std::array<std::string_view, 3> kCategories = {"target", "target_reborn",
                                                                "nontarget"};

// The furthest a coordinate, an offset or a radius of a target's frame reaches, either way: the
// tables keep within it and a shot beyond it misses, so no sum or product of the hit test can
// overflow.
inline constexpr double kMaxCoordinate = 1e6;

// A disc of radius `r` about (`x`, `y`), in the target's frame.
struct HitCircle {
    double r = 0, x = 0, y = 0;
    bool operator==(const HitCircle&) const = default;
};

// A triangle x1, y1, x2, y2, x3, y3, listed clockwise on the screen.
struct HitTriangle {
    std::array<double, 6> val{};
    bool operator==(const HitTriangle&) const = default;
};

// One scored zone of a target: a circle ("circle") or a triangle ("polygon").
struct HitShape {
    int score = 0;
    std::variant<HitCircle, HitTriangle> form;

    // "circle" or "polygon", as the table files and the command line spell it.
    std::string_view type() const;
    const HitCircle* circle() const { return std::get_if<HitCircle>(&form); }
    const HitTriangle* triangle() const { return std::get_if<HitTriangle>(&form); }
    bool operator==(const HitShape&) const = default;
};

// One target as `getTargetData` returns it.
struct TargetRecord {
    int order = 0;  // place in the list of this call, from 1
    std::string name;
    std::optional<int> is_reborn;  // 1 on every "target_reborn" record, absent on the others
    std::string category;
    double offsetX = 0, offsetY = 0;
    std::vector<HitShape> shape;  // the scored zones in listing order, never empty
    bool operator==(const TargetRecord&) const = default;
};

// The targets one set holds in one category, in authoring order (order 0: not yet selected).
struct TargetSet {
    std::string name;
    std::array<std::vector<TargetRecord>, kCategories.size()> byCategory;
};

class RangeTargetTable {
  public:
    RangeTargetTable(std::string range, std::shared_ptr<const TargetSet> set);

    const std::string& range() const { return range_; }
    const std::string& targetSet() const { return set_->name; }

    // The records of `category` whose names `spawn_chars_array` holds, in authoring order and
    // numbered from 1, each at most once. Any category but the three selects nothing. Every call
    // builds new records.
    std::vector<TargetRecord> getTargetData(
        std::string_view category, const std::vector<std::string>& spawn_chars_array) const;

    // The set's target of this name, in whichever category it stands (order 1), if any.
    std::optional<TargetRecord> findTarget(std::string_view name) const;
    // Every target of the set, category by category, each in authoring order.
    std::vector<TargetRecord> allTargets() const;

  private:
    std::string range_;
    std::shared_ptr<const TargetSet> set_;
};

// A name as a caller gave it, in single quotes for a message, cut short and escaped as every
// message shows outside text (engine::quoted).
std::string quotedName(std::string_view name);
// A value read from a table or set file, in double quotes for a message about that file.
std::string shownValue(std::string_view value);

// Range names: [a-z0-9_]{1,32}, checked before a name forms a path.
bool isRangeName(std::string_view name);

// The ranges that have a table under `dir` (files <range>_targets.json), in name order.
std::vector<std::string> rangeNames(const std::filesystem::path& dir);

// Loads the table of `range` from `dir` (data/ranges/): <range>_targets.json names the target
// set, which sets/<set>.json holds. Throws TargetTableError, "unknown range '<range>'" for a
// range without a table.
RangeTargetTable loadRangeTable(const std::filesystem::path& dir, const std::string& range);

// Reads a target set from its text; `name` heads every error and must be the set's own name.
TargetSet parseTargetSet(const std::string& text, const std::string& file, const std::string& name);

}  // namespace ranges
