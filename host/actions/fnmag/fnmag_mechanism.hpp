// fnmag's own mechanism: the feed cover that swings open on its hinge to take a belt out or lay
// one in, and the barrel that comes out forward once its release is pressed and the carrying
// handle lifted. No shot with the cover open or without a barrel.
#pragma once

#include <memory>

#include "host/actions/family_mechanism.hpp"

namespace host {

class Host;

std::unique_ptr<FamilyMechanism> makeFnmagMechanism(Host& host);

}  // namespace host
