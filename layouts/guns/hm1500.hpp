// hm1500's pieces that hm1500tc, its differences, builds on: the restack order before its tail,
// the stocks that place the bipod, and how the bipod's pieces follow it.
#pragma once

#include <vector>

#include "layouts/families/bolt_action/bolt_action.hpp"

namespace layouts {

RestackOrder hm1500Order();
std::vector<StockTailRow> hm1500StockRows();
std::vector<PlacementRule::Follower> hm1500BipodPieces();

}  // namespace layouts
