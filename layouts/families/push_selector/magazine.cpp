// The template's magazine: a double-column box hung by its top left corner, its column bending
// three times toward its end; the first round keeps its place whatever the item offsets move
// the magazine by.
#include "layouts/families/push_selector/push_selector.hpp"
#include "layouts/runtime/curved_box_magazine.hpp"

namespace layouts {

void pushSelectorMagazine(PushSelectorRifle& g) {
    curvedBoxMagazine(
        g.magazine, {.corner = {-75, -78},
                     .anchor = {0, 0},
                     .firstRound = {123, 13},
                     .stepX = -0.9,
                     .stepY = 5.5,
                     .stepDegree = 0.8,
                     .bends = {{{11, -1.15, 0.7, 0.05}, {25, -2.3, 0.6, 0}, {30, -4.3, 0.6, 0.4}}},
                     .roundWidth = 69,
                     .roundHeight = 14,
                     .labelDx = 100});
    // A shot kicks it back and turns it less than it does the other rotating-bolt rifles' boxes.
    g.magazine.column.recoil_degree = 0.5;
    g.magazine.column.recoil_back = 15;
}

}  // namespace layouts
