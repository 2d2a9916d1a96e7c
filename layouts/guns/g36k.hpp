// g36k: the g36c's data with its own fore end, the template of g36.
#pragma once

#include "layouts/families/g36/g36.hpp"

namespace layouts {

G36Carbine g36k();

}  // namespace layouts
