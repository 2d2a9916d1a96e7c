// The push controls: a selector button whose positions are frames of its sprite, and a separate
// safety button that each press moves on to its next position.
#pragma once

#include <optional>
#include <string>

#include "host/records.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/touch_area.hpp"

namespace layouts {

// A push selector's position: whether it is safe, the shots one pull fires, its mode (none on
// safe) and the frame of the button that shows it.
host::SelectorPosition pushPosition(bool safe, int fireNum, std::optional<std::string> mode,
                                    int frame);

// A fingertip's area of w by h centred on the push button `part` as it was built, for a button
// too small to touch: filed as `<part>_touch`, it takes the touch for the button's own action.
inline TouchAreaSpec areaOverButton(const std::string& part, double w, double h) {
    TouchAreaSpec area;
    area.name = part + "_touch";
    area.action = part;
    area.width = w;
    area.height = h;
    area.at = {0, 0, part};
    return area;
}

// The separate push safety, built from its part description. A build keeps the position the gun
// already stands in (a refit of the button never takes a gun off safe); a gun with no such
// position starts on the first. The button is drawn as that position says.
Branch pushSafetyBranch(PartSpec spec);

}  // namespace layouts
