// The command line's gun subcommands: dump a built gun as JSON, render it headless to PNG.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace app {

class GunSession;

using PartChoices = std::vector<std::pair<std::string, std::string>>;

// Fits each CATEGORY=PARTS_ID (or accessory[N]=PARTS_ID) before the gun is built; returns
// an error message for a category the gun lacks or a part it has not, else "".
std::string fitChoices(GunSession& session, const std::string& gun_id, const PartChoices& parts);

int dumpCommand(const std::string& gun_id, const PartChoices& parts, std::ostream& out,
                std::ostream& err);
int shotCommand(const std::string& gun_id, const std::string& png, const PartChoices& parts,
                std::ostream& out, std::ostream& err);

}  // namespace app
