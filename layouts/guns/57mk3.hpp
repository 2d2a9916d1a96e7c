// 57mk3: the polymer-framed pistol with an internal hammer, the template of its twin fiveseven.
#pragma once

#include "layouts/families/hammer_pistol/hammer_pistol.hpp"

namespace layouts {

HammerPistol fn57mk3();

}  // namespace layouts
