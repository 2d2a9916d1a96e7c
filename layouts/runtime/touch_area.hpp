// A second, larger touch area beside a small part: an invisible rectangle that takes the finger
// for the part's action, made by the part's own branch so that it goes with the part.
#pragma once

#include <optional>
#include <string>

#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

struct TouchAreaSpec {
    std::string name;    // its key in `parts` ("trigger_touch")
    std::string action;  // the part action whose handler it takes, also its `id`
    double width = 0, height = 0;
    engine::Color color{0, 1, 0, 0.01f};
    // Its centre: from the screen centre, or from the part named in `from` as it was built.
    At at;
    std::optional<std::string> type{};
    bool isBody = false;
};

// Makes the area and files it under the request being built, so it is taken off with it; it is
// not yet on the screen.
engine::ObjectPtr makeTouchArea(Build& b, const TouchAreaSpec& spec);
// Makes the area and puts it into `gunMain` above everything there (right after the part the
// branch has just inserted).
void buildTouchArea(Build& b, const TouchAreaSpec& spec);

// The branch `inner`, then the area.
Branch withTouchArea(Branch inner, TouchAreaSpec spec);

}  // namespace layouts
