// The sounds a gun's loadSound asks for, where families share one list.
#pragma once

#include <string>
#include <vector>

namespace layouts {

// A self-loading rifle's: fire (open, indoors, three suppressed), the action's clicks, locks and
// pulls, the magazine, bipod and stock.
std::vector<std::string> selfLoadingRifleSounds();
// A self-loading pistol's: the self-loading rifle's with two suppressed shots, not three.
std::vector<std::string> pistolSounds();
// The apc9 line's and famasg2's: the self-loading rifle's with a third click after the second.
std::vector<std::string> threeClickRifleSounds();
// A belt-fed machine gun's: the self-loading rifle's, then the feed cover opening and closing
// and the barrel coming in and out.
std::vector<std::string> beltFedSounds();

}  // namespace layouts
