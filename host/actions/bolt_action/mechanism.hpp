// The turning-bolt rifles' mechanism: the bolt worked by hand (lifted, drawn, pushed, turned
// down), the striker it cocks, the safeties, single rounds put in through the open action and
// the legs of a monopod.
#pragma once

#include <memory>

#include "host/actions/family_mechanism.hpp"

namespace host {

class Host;

std::unique_ptr<FamilyMechanism> makeBoltActionMechanism(Host& host);

}  // namespace host
