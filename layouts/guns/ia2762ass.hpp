// ia2762ass: the 7.62 rifle of the ia2 series, the template of its carbine ia2762car.
#pragma once

#include "layouts/families/ia2/ia2.hpp"

namespace layouts {

Ia2Rifle ia2762ass();

}  // namespace layouts
