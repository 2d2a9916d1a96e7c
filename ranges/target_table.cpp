/*
 * Turns a range name into a table of targets that can be queried, and reports bad input by
 * throwing TargetTableError. Loading goes in two steps: the range's small record is checked and
 * yields a set name, then that set's file is read and handed to parseTargetSet. The resulting set
 * is held through a shared pointer to const, so queries copy records out of it and number the
 * copies, leaving the set unchanged.
 */
#include "ranges/target_table.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/echo.hpp"
#include "engine/file_text.hpp"
#include "engine/json_depth.hpp"

namespace ranges {

namespace {

// Shared by rangeNames, which strips it, and loadRangeTable, which appends it, so a listed name
// leads back to the same file.
constexpr std::string_view kTableSuffix = "_targets.json";

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& at,
                       const std::string& problem) {
    throw TargetTableError(file.string() + ": " + at + ": " + problem);
}

std::string readFile(const std::filesystem::path& file) {
    engine::FileText read = engine::readFileText(file);
    if (!read.ok()) throw TargetTableError(file.string() + ": cannot be read: " + read.problem);
    return std::move(read.text);
}

// A range's own file only names its target set: ranges that share a set share one file of it,
// so that they cannot drift apart.
std::string tableSetName(const std::filesystem::path& file, const std::string& range) {
    const std::string text = readFile(file);
    // Depth is checked on the raw text, so a file nested too deeply is refused before a document
    // is built from it.
    if (auto deep = engine::jsonTooDeepAt(text))
        fail(file, "byte " + std::to_string(*deep),
             "not valid JSON: " + engine::jsonTooDeepProblem());
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        fail(file, "byte " + std::to_string(e.byte), "not valid JSON");
    } catch (const nlohmann::json::exception&) {
        fail(file, "top level", "not valid JSON: a number beyond any a file may hold");
    }
    if (!doc.is_object()) fail(file, "top level", "expected an object");
    // Unknown members are refused before missing ones are looked for, so a misspelt "target_sets"
    // is reported by its own name and not as an absent "target_set".
    for (const auto& [key, value] : doc.items())
        if (key != "range" && key != "target_set")
            fail(file, "/" + key, "not a member of this record");
    if (!doc.contains("range") || !doc["range"].is_string())
        fail(file, "/range", "expected a string");
    if (doc["range"] != range)
        fail(file, "/range",
             shownValue(doc["range"].get<std::string>()) + " is not the range of this file, " +
                 shownValue(range));
    if (!doc.contains("target_set") || !doc["target_set"].is_string())
        fail(file, "/target_set", "expected a string");
    std::string set = doc["target_set"].get<std::string>();
    // The set name becomes part of a path in loadRangeTable; this check keeps separators and dots
    // out of it.
    if (!isRangeName(set))
        fail(file, "/target_set", shownValue(set) + " is not a set name: expected [a-z0-9_]{1,32}");
    return set;
}

}  // namespace

std::string_view HitShape::type() const {
    return std::holds_alternative<HitCircle>(form) ? "circle" : "polygon";
}

RangeTargetTable::RangeTargetTable(std::string range, std::shared_ptr<const TargetSet> set)
    : range_(std::move(range)), set_(std::move(set)) {}

std::vector<TargetRecord> RangeTargetTable::getTargetData(
    std::string_view category, const std::vector<std::string>& spawn_chars_array) const {
    std::vector<TargetRecord> result;
    auto known = std::find(kCategories.begin(), kCategories.end(), category);
    if (known == kCategories.end()) return result;
    int order = 1;
    // The position in kCategories is also the index into byCategory, so both must keep the same
    // order. Walking the set and not the spawn list fixes the result's order and ignores repeats:
    // a set of a, b, c with spawned c, a, c gives a as 1 and c as 2.
    for (const TargetRecord& target : set_->byCategory[known - kCategories.begin()]) {
        if (std::find(spawn_chars_array.begin(), spawn_chars_array.end(), target.name) ==
            spawn_chars_array.end())
            continue;
        TargetRecord& record = result.emplace_back(target);
        record.order = order++;
    }
    return result;
}

std::optional<TargetRecord> RangeTargetTable::findTarget(std::string_view name) const {
    // Categories are searched in kCategories order, so the first match wins if a name stands in
    // more than one.
    for (const auto& targets : set_->byCategory)
        for (const TargetRecord& target : targets)
            if (target.name == name) {
                TargetRecord record = target;
                record.order = 1;
                return record;
            }
    return std::nullopt;
}

std::vector<TargetRecord> RangeTargetTable::allTargets() const {
    std::vector<TargetRecord> all;
    for (const auto& targets : set_->byCategory) {
        // Numbering restarts in each category, matching what getTargetData gives when every name
        // is spawned.
        int order = 1;
        for (const TargetRecord& target : targets) all.emplace_back(target).order = order++;
    }
    return all;
}

std::string quotedName(std::string_view s) {
    return engine::quoted(s);
}

std::string shownValue(std::string_view s) {
    return engine::quoted(s, '"');
}

bool isRangeName(std::string_view name) {
    return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::vector<std::string> rangeNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an end iterator, hence an empty
    // list and no exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(kTableSuffix) || !entry.is_regular_file(ec)) continue;
        // For "bay1_targets.json", 17 characters less the suffix's 13 leave "bay1". A file named
        // by the suffix alone leaves an empty name, which isRangeName refuses.
        std::string range = file.substr(0, file.size() - kTableSuffix.size());
        if (isRangeName(range)) names.push_back(std::move(range));
    }
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

RangeTargetTable loadRangeTable(const std::filesystem::path& dir, const std::string& range) {
    if (!isRangeName(range)) throw TargetTableError("unknown range " + quotedName(range));
    const std::filesystem::path file = dir / (range + std::string(kTableSuffix));
    std::error_code ec;
    // Tested before the file, so that a missing folder is not reported as an unknown range.
    if (!std::filesystem::is_directory(dir, ec))
        throw TargetTableError("the range folder " + engine::quoted(dir.string()) +
                               " is missing: no range can be loaded");
    if (!std::filesystem::is_regular_file(file, ec))
        throw TargetTableError("unknown range " + quotedName(range));
    const std::string set = tableSetName(file, range);
    const std::filesystem::path setFile = dir / "sets" / (set + ".json");
    return RangeTargetTable(range, std::make_shared<const TargetSet>(
                                       parseTargetSet(readFile(setFile), setFile.string(), set)));
}

}  // namespace ranges
