// automag3: the long-slide single-action pistol, the template of its twin automag5.
#pragma once

#include "layouts/families/single_action_pistol/single_action_pistol.hpp"

namespace layouts {

SingleActionPistol automag3();

}  // namespace layouts
