// How a part without art is drawn: a size and a colour by category, so stand-in guns read
// as guns (dark steel receivers, brown furniture, brass rounds).
#pragma once

#include <string>
#include <utility>

#include "engine/canvas.hpp"

namespace host {

std::pair<double, double> standInSize(const std::string& category);
engine::Color standInColor(const std::string& category);
// A pattern layer's tint, told apart by its pattern id ("_pnt01", "_pnt02" ...).
engine::Color patternColor(const std::string& suffix);

}  // namespace host
