// Whether the build put a part the user asked for back to its default, and why: the customise
// menu and the command line each word it their own way.
#pragma once

#include <string>

namespace host {

class Host;

enum class FitRefusal {
    None,         // the part asked for is the one fitted
    NeedsThread,  // a screw-on muzzle device on a barrel with no thread
    Other,        // the build would not fit it for another reason
};

// After a build: what became of `asked` in `category` of the gun built.
FitRefusal fitRefusal(const Host& host, const std::string& category, const std::string& asked);

}  // namespace host
