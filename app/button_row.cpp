/*
 * Shares out the screen width left by margins and gaps among the buttons, caps each share, then
 * centres the row.
 */
#include "app/button_row.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr double kFullWidth = 166, kGap = 10, kMargin = 12;
constexpr int kFullFont = 20, kLeastFont = 14;

}  // namespace

ButtonRow layoutRow(std::size_t count, double screenWidth) {
    ButtonRow row;
    if (count == 0) return row;
    const double n = double(count);
    row.width = std::min(kFullWidth, (screenWidth - 2 * kMargin - (n - 1) * kGap) / n);
    // Eight buttons on 1280 units get 148.25 each, which gives labels of 17.
    row.fontSize = std::max(kLeastFont, int(std::floor(kFullFont * row.width / kFullWidth)));
    double x = (screenWidth - (n * row.width + (n - 1) * kGap)) / 2 + row.width / 2;
    for (std::size_t i = 0; i < count; ++i, x += row.width + kGap) row.centres.push_back(x);
    return row;
}

}  // namespace app
