// bm4's own mechanism over the shared one: the tube loaded a shell at a time through the loading
// zone, past the shell elevator; the shell latch that holds the tube while the bolt comes off its
// hold-open; and the feed-ramp release that lets one shell from the tube onto the elevator.
#pragma once

#include <memory>

#include "host/actions/family_mechanism.hpp"

namespace host {

class Host;

std::unique_ptr<FamilyMechanism> makeBm4Mechanism(Host& host);

}  // namespace host
