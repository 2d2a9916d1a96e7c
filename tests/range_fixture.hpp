// What the range tests share: the checkout's range tables, loaded once, and the names of the
// ranges by the target set they carry.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ranges/target_table.hpp"

namespace range_test {

inline std::filesystem::path rangesDir() {
    return std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "ranges";
}

inline const ranges::RangeTargetTable& table(const std::string& range) {
    static std::map<std::string, ranges::RangeTargetTable> loaded;
    auto it = loaded.find(range);
    if (it == loaded.end())
        it = loaded.emplace(range, ranges::loadRangeTable(rangesDir(), range)).first;
    return it->second;
}

inline const std::vector<std::string> kZombieRanges = {"r01", "r02", "r04", "r05",
                                                       "r06", "r07", "r70"};
inline const std::vector<std::string> kObjectRanges = {"r03", "r71"};
inline const std::vector<std::string> kPaperRanges = {"zero_short"};

// One range of each target set: between them, every record there is.
inline const std::vector<std::string> kOneRangeOfEachSet = {"r01", "r03", "zero_short"};

inline std::vector<std::string> names(const std::vector<ranges::TargetRecord>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.name);
    return out;
}

}  // namespace range_test
