// The template's curved double-column magazine: placed by its top-left corner plus the stored
// magazine's item offsets while its first round keeps its place, its column bending from the
// 11th, the 21st and the 30th round, dropping straight down through a turned middle point.
#include "layouts/families/ak12_series/ak12_series.hpp"
#include "layouts/runtime/curved_box_magazine.hpp"

namespace layouts {

void ak203Magazine(RailedRifle& g) {
    curvedBoxMagazine(
        g.magazine, {.corner = {-78, -75},
                     .anchor = {0, 0},
                     // 150 behind and 11 below the magazine's corner: (72, -64).
                     .firstRound = {150, 11},
                     .stepX = -0.9,
                     .stepY = 5.5,
                     .stepDegree = 0.7,
                     .bends = {{{11, -1.6, 0.5, 1.2}, {21, -3.3, 0.6, 0.8}, {30, -4.3, 0.6, 0.4}}},
                     .roundWidth = 65,
                     .roundHeight = 11,
                     .labelDx = 100});
}

}  // namespace layouts
