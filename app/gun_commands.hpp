// The command line's gun subcommands: dump a built gun as JSON, render it headless to PNG.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/constants.hpp"

namespace app {

class GunSession;

using PartChoices = std::vector<std::pair<std::string, std::string>>;

// Checks that the gun has the category (or, for "accessory", the slot) and, unless no part is
// given (the default part, an empty slot), that the part is one of that category; returns the
// problem, or "".
std::string checkPartChoice(GunSession& session, const std::string& gun_id,
                            const std::string& category, std::optional<int> slot,
                            const std::optional<std::string>& parts_id);

// Fits each CATEGORY=PARTS_ID (or accessory[N]=PARTS_ID) before the gun is built; returns
// an error message for a category the gun lacks or a part it has not, else "".
std::string fitChoices(GunSession& session, const std::string& gun_id, const PartChoices& parts);

int dumpCommand(const std::string& gun_id, const PartChoices& parts, const host::DevSwitches& dev,
                std::ostream& out, std::ostream& err);
int shotCommand(const std::string& gun_id, const std::string& png, const PartChoices& parts,
                const host::DevSwitches& dev, std::ostream& out, std::ostream& err);

}  // namespace app
