// The size a part without art or catalogue size is drawn at, by category, and the tints that
// tell a part's colour patterns apart.
#pragma once

#include <string>
#include <utility>

#include "engine/canvas.hpp"

namespace host {

std::pair<double, double> standInSize(const std::string& category);
// A pattern layer's tint, told apart by its pattern id ("_pnt01", "_pnt02" ...).
engine::Color patternColor(const std::string& suffix);

}  // namespace host
