// The gun scene's status line, in plain words: rounds in what the gun feeds from (a magazine, a
// belt, a tube of shells) and the chamber, the selector position by its name, the hammer or
// striker, a slide or bolt that stands open, and the stored magazines (belt boxes) left beside
// the fitted one, loaded and empty. A revolver's line gives its chambers, an open cylinder or the
// chamber under the hammer, the hammer and the speedloaders in store instead.
#pragma once

#include <string>

#include "app/gun_feed.hpp"
#include "app/ui_language.hpp"

namespace host {
class Host;
}

namespace app {

struct StatusLine {
    bool magazineIn = false;
    int magazineRounds = 0;
    std::string chamber = "empty";  // "empty", "round", "case"
    // False on a gun without a selector the user can see (an image-less stand-in for a safety
    // the gun lacks).
    bool hasSelector = false;
    int selectedNo = 0;
    int fireNum = 0;  // shots per pull: 0 safe, 1 single, 999 full
    bool safe = false;
    // A bolt worked by its handle (a bolt action) fires once per stroke: its fire position is
    // "Fire", not semi-automatic.
    bool manualAction = false;
    // Magazines (speedloaders) in the pouch, not the one in the gun: with rounds, and empty.
    int spareMagazines = 0;
    int emptyMagazines = 0;
    Feed feed = Feed::Box;
    std::string hammer = "down";  // "down", "moving", "cocked"
    // What the hammer status is of: "hammer"; "striker" inside the slide or bolt (an invisible
    // part, no hammer to see); "" where the gun has no such part (an open bolt held by its sear),
    // and the line says nothing of it.
    std::string lockwork = "hammer";
    std::string bolt = "closed";  // "closed", "open", "held" (locked back)
    std::string boltHandle;       // a bolt action's handle: "down", "turning", "up"; else empty
    // What the user calls the part that runs back: the slide of a pistol, else the bolt.
    std::string boltName_jp = "ボルト", boltName_en = "Bolt";
    // A revolver's chambers, one letter each ("R" a round, "C" a case, "-" empty); empty for
    // every other gun.
    std::string cylinder;
    std::string cylinderSwing;  // a revolver's: "closed", "opening", "open", "closing"
    // A belt feed's cover not closed, and its barrel off its seat (a barrel change under way).
    bool feedCoverOpen = false, barrelOut = false;

    bool operator==(const StatusLine&) const = default;
};

// The status as the gun's status and the user's store give it now.
StatusLine readStatusLine(host::Host& host);
// Whether a change of this gun status key (or mechanism event) can change the line.
bool changesStatusLine(const std::string& key);
std::string statusText(const StatusLine& s, Language language);
// One line for the window tests: "status mag=30 chamber=empty selector=2 mode=999 spare=2
// empty=0"; a revolver's adds " cylinder=RRRRRC hammer=down".
std::string statusTrace(const StatusLine& s);

}  // namespace app
