// The command line's gun subcommands: dump a built gun as JSON, render it headless to PNG.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/constants.hpp"

namespace host {
class Host;
}  // namespace host

namespace app {

class GunSession;

using PartChoices = std::vector<std::pair<std::string, std::string>>;

// Checks that the gun has the category (or, for "accessory", the slot) and, unless no part is
// given (the default part, an empty slot), that the part is one of that category; returns the
// problem, or "".
std::string checkPartChoice(GunSession& session, const std::string& gun_id,
                            const std::string& category, std::optional<int> slot,
                            const std::optional<std::string>& parts_id);

// Fits each CATEGORY=PARTS_ID (or accessory[N]=PARTS_ID) before the gun is built, except a
// magazine (fitMagazineChoices, once it is built); returns an error message for a category the
// gun lacks or a part it has not, else "".
std::string fitChoices(GunSession& session, const std::string& gun_id, const PartChoices& parts);

// A magazine part is a magazine taken out of the built gun's pouch with the rounds it holds, as
// the user fits one (the default part where none is named); returns the pouch's refusal, or "".
std::string fitMagazine(host::Host& host, const std::optional<std::string>& parts_id);
// Fits each magazine of the choices into the built gun; returns the first refusal, or "".
std::string fitMagazineChoices(GunSession& session, const PartChoices& parts);

int dumpCommand(const std::string& gun_id, const PartChoices& parts, const host::DevSwitches& dev,
                std::ostream& out, std::ostream& err);
int shotCommand(const std::string& gun_id, const std::string& png, const PartChoices& parts,
                const host::DevSwitches& dev, std::ostream& out, std::ostream& err);

}  // namespace app
