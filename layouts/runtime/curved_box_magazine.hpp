// The curved double-column box magazine of the rotating-bolt rifles: hung by a top corner, the
// item offsets moving it while its first round keeps its place, its column bending three times
// toward its end, swaying as `rotatingRifleMagazineSway` has it.
#pragma once

#include <array>

#include "engine/geometry.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

// From round `from` until the next bend, every round lies (dx, dy) further and turns `degree`
// more than its step alone would put it.
struct ColumnBend {
    int from = 0;
    double dx = 0, dy = 0, degree = 0;
};

struct CurvedBoxMagazine {
    engine::Point corner;      // the corner it hangs by, from the screen centre
    engine::Point anchor;      // which corner that is: {0, 0} top left, {1, 0} top right
    engine::Point firstRound;  // from the corner
    // From each round to the next, before the double column's stagger scales it.
    double stepX = 0, stepY = 0, stepDegree = 0;
    std::array<ColumnBend, 3> bends{};
    double roundWidth = 0, roundHeight = 0;
    double labelDx = 0;  // the label's custom x offset; it stands 200 below
};

// Fills the magazine; the first round lies level and is readied turned 4 degrees, and the label
// is offered for customising.
void curvedBoxMagazine(MagazineSpec& m, const CurvedBoxMagazine& shape);

}  // namespace layouts
