// How each part of the gun on screen is worked, for the user: which way the finger goes, how far,
// and one line saying it. Read from the action the part's touch works and the record it carries,
// one rule per action, so every gun built from the shared actions is guided alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {
class DisplayObject;
}

namespace host {
class Host;
}

namespace app {

enum class Gesture {
    Drag,   // the finger drags `distance` along `direction`
    Tap,    // a short touch; `direction` is the way the part moves
    Press,  // a touch held; `direction` is the way the part moves
};

struct PartGuide {
    std::string key;       // the part's name among the gun's parts
    std::string action;    // the action its touch works
    std::string category;  // the hint category it belongs to: its record's, else its id or key
    Gesture gesture = Gesture::Tap;
    engine::Point direction{1, 0};  // a unit vector in content coordinates (y runs down)
    double distance = 0;            // content units of drag that work it through (drags only)
    engine::Bounds bounds;          // the part's box on screen, in content units
    bool drawn = false;             // a picture, not an invisible touch area
    bool present = false;           // on screen now (see isPresent)
    std::string how_jp, how_en;
};

// The guide of one part, or none for a part that takes no touch or only shows its name.
std::optional<PartGuide> guideFor(const host::Host& host, const std::string& key);
// A guide for every part of the gun a touch works, in the order of the parts' names.
std::vector<PartGuide> partGuides(const host::Host& host);
// The guides to show at once: one per action and "how" (a drawn part before an invisible touch
// area of the same action), none for a part that is not on screen.
std::vector<PartGuide> guidesToShow(const std::vector<PartGuide>& guides);
// The guide that says how the hint category's part works; null where it only has a name.
const PartGuide* guideForCategory(const std::vector<PartGuide>& guides,
                                  const std::string& category);

// The name the gun gives the part the hand runs back, in both languages: the slide (the cocker
// of a pistol), the bolt as the gun names it, or "Bolt".
struct HeldBackPartName {
    std::string jp = "ボルト", en = "Bolt";
};
HeldBackPartName heldBackPartName(const host::Host& host);

// Whether the part is on screen to see: shown, of some size and not fully transparent.
bool isDrawn(const engine::DisplayObject& part);
// Whether the part is there to see or touch: shown, of some size, not fully transparent, or an
// invisible touch area that takes touches.
bool isPresent(const engine::DisplayObject& part);

}  // namespace app
