// cz806: the modular carbine with a second bolt stop and a rear swivel shown by the fitted upper
// receiver, the template of cz806nt, which takes another magazine.
#pragma once

#include "layouts/families/modular_carbine/modular_carbine.hpp"

namespace layouts {

ModularCarbine cz806();

}  // namespace layouts
