// The revolvers' own mechanism: the cylinder swinging out on its crane and back, the ejector
// rod, the speedloader, and the lockwork that turns the cylinder and drops the hammer.
#pragma once

#include <memory>

#include "host/actions/family_mechanism.hpp"

namespace host {

class Host;

std::unique_ptr<FamilyMechanism> makeRevolverMechanism(Host& host);

}  // namespace host
