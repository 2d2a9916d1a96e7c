// The gun scene's status line: rounds in the magazine and the chamber, the selector position
// and its mode, and the stored magazines left beside the fitted one. A revolver's line gives its
// chambers, the one under the hammer, the hammer and the speedloaders in store instead.
#pragma once

#include <string>

#include "app/ui_language.hpp"

namespace host {
class Host;
}

namespace app {

struct StatusLine {
    bool magazineIn = false;
    int magazineRounds = 0;
    std::string chamber = "empty";  // "empty", "round", "case"
    int selectedNo = 0;
    int fireNum = 0;  // shots per pull: 0 safe, 1 single, 999 full
    bool safe = false;
    int spareMagazines = 0;
    // A revolver's chambers, one letter each ("R" a round, "C" a case, "-" empty); empty for
    // every other gun.
    std::string cylinder;
    std::string hammer;  // "down", "moving", "cocked"

    bool operator==(const StatusLine&) const = default;
};

// The status as the gun's status and the user's store give it now.
StatusLine readStatusLine(host::Host& host);
std::string statusText(const StatusLine& s, Language language);
// One line for the window tests: "status mag=30 chamber=empty selector=2 mode=999 spare=2"; a
// revolver's adds " cylinder=RRRRRC hammer=down".
std::string statusTrace(const StatusLine& s);

}  // namespace app
