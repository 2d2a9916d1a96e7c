// What the gun feeds from, as its layout's loading geometry tells it, and the words the screens
// use for it: a box magazine, a tube of shells, a belt in its box, or a revolver's speedloader.
#pragma once

#include <string>

#include "app/ui_language.hpp"

namespace host {
class Host;
}

namespace app {

enum class Feed {
    Box,          // a magazine that goes into the gun
    Tube,         // a tube under the barrel, loaded a shell at a time
    Belt,         // a belt of rounds, kept in its box
    Speedloader,  // a loader that carries rounds to the open cylinder
};

// The loading geometry's own marks: the places a speedloader's rounds stand, the size a belt is
// drawn at, the elevator a tube lifts its shells on; else a box magazine.
Feed feedOf(const host::Host& host);

// What the pouch holds and the loading view fills, for the user: "magazine", "tube", "belt",
// "speedloader" (and as a heading, capitalised).
std::string feedName(Feed feed, Language language, bool capital = false);
// What goes into it: "rounds", "shells" (capitalised, "Rounds").
std::string roundsName(Feed feed, Language language, bool capital = false);

}  // namespace app
