// The template's magazine: a double-column box hung by its top right corner, its column bending
// three times toward its end; the first round keeps its place whatever the item offsets move
// the magazine by.
#include "layouts/families/galil/galil.hpp"
#include "layouts/runtime/curved_box_magazine.hpp"

namespace layouts {

void galilMagazine(GalilRifle& g) {
    curvedBoxMagazine(
        g.magazine,
        {.corner = {114, -84},
         .anchor = {1, 0},
         .firstRound = {-50, 10},
         .stepX = -0.3,
         .stepY = 5,
         .stepDegree = 0.6,
         .bends = {{{11, -0.6, 0.5, 0.01}, {22, -1.2, 0.6, 0.01}, {30, -1.4, 0.01, 0.4}}},
         .roundWidth = 64,
         .roundHeight = 9,
         .labelDx = -80});
}

}  // namespace layouts
