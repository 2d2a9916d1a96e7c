/*
 * Makes a text with its anchor moved to the left edge, so longer wording grows to the right.
 */
#include "app/ui_text.hpp"

namespace app {

std::shared_ptr<engine::Text> leftText(engine::Fonts* fonts, const std::string& text, int size,
                                       double x, double y, engine::Color color) {
    auto t = std::make_shared<engine::Text>(fonts, text, size, color, 2);
    t->anchorX = 0;
    t->x = x;
    t->y = y;
    return t;
}

}  // namespace app
