// The push controls: a selector button whose positions are frames of its sprite, and a separate
// safety button that each press moves on to its next position.
#pragma once

#include <optional>
#include <string>

#include "host/records.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// A push selector's position: whether it is safe, the shots one pull fires, its mode (none on
// safe) and the frame of the button that shows it.
host::SelectorPosition pushPosition(bool safe, int fireNum, std::optional<std::string> mode,
                                    int frame);

// The separate push safety, built from its part description. A build keeps the position the gun
// already stands in (a refit of the button never takes a gun off safe); a gun with no such
// position starts on the first. The button is drawn as that position says.
Branch pushSafetyBranch(PartSpec spec);

}  // namespace layouts
