// Writes the user's store could not take while the app runs (the file locked by another program,
// the disk full): the newest value of each magazine's rounds, option and setting is held here,
// read back in place of the stored one, and written at the next change or at quit, all in one
// transaction.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace host {

struct PendingWrites {
    std::map<int64_t, int> rounds;                                  // by mag_id
    std::map<std::pair<std::string, std::string>, double> options;  // by gun id and name
    std::map<std::string, std::string> settings;

    bool empty() const { return rounds.empty() && options.empty() && settings.empty(); }
    size_t size() const { return rounds.size() + options.size() + settings.size(); }
    void clear() { *this = {}; }
};

}  // namespace host
