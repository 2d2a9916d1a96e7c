// cz805: the modular carbine with a gas block, lower and side rails, a magazine well and an inner
// receiver, a selector with a two-round burst and a catch turned down.
#pragma once

#include "layouts/families/modular_carbine/modular_carbine.hpp"

namespace layouts {

ModularCarbine cz805();

}  // namespace layouts
