// The still parts the Czech carbines add to the modular-carbine frame: a gas block, a lower and a
// side rail each carrying one rail, an inner receiver hung from the upper receiver and a hand
// guard centred on the screen. Each maker gives the part as both guns build it; a gun puts it in
// its body by category and moves it where it stands on that gun.
#pragma once

#include <string>

#include "layouts/runtime/part_description.hpp"

namespace layouts {

// "gasport": its shadow, then the host's option update; not customised.
PartSpec gasBlock(double dx, double dy);
// "lowerrail": hung by its centre, carrying `rail`; its shadow, then the option update.
PartSpec lowerRail(double dx, double dy, std::string rail);
// "siderail": carrying `rail`; the option update and no shadow; customised.
PartSpec sideRail(double dx, double dy, std::string rail);
// "receiverinner": (dx, dy) from the upper receiver as it stands when the part is built; no
// record, no shadow.
PartSpec innerReceiver(double dx, double dy);
// "handguard": hung by its centre on the screen centre, moved by each offset its item gives;
// its shadow, then the option update; no colour-pattern layers.
PartSpec centredHandguard();

}  // namespace layouts
