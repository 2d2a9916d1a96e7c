// The stock: the layout hands its parameters to the stock builder instead of drawing it.
#pragma once

#include "host/actions/stock_params.hpp"
#include "host/part_info.hpp"
#include "layouts/runtime/gun_layout.hpp"

namespace layouts {

// x and y of the template are offsets from the screen centre.
Branch stockBranch(host::StockParams stock, host::PartInfo info);

}  // namespace layouts
