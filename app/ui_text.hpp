// A line of text that starts at its x: the titles, status lines and labels of the screens.
#pragma once

#include <memory>
#include <string>

#include "engine/text.hpp"

namespace engine {
class Fonts;
}

namespace app {

std::shared_ptr<engine::Text> leftText(engine::Fonts* fonts, const std::string& text, int size,
                                       double x, double y, engine::Color color = {1, 1, 1, 1});

}  // namespace app
