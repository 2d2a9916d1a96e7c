/*
 * Builds guide marks as display objects for the caller to place on the stage. Everything comes
 * down to lineMark: an outline is four of its bars and an arrow is three, gathered in a new group.
 */
#include "app/guide_marks.hpp"

#include <cmath>
#include <numbers>

#include "engine/shapes.hpp"

namespace app {

engine::ObjectPtr lineMark(engine::Point a, engine::Point b, double thickness,
                           engine::Color color) {
    // The bar is longer than the distance by one thickness, half at each end. From (0,0) to (10,0)
    // with thickness 2 it is 12 long and anchored at 1/12, so it covers -1 to 11. The anchor's
    // test avoids dividing by zero when length and thickness are both 0.
    double len = std::hypot(b.x - a.x, b.y - a.y);
    auto bar = std::make_shared<engine::Rect>(len + thickness, thickness, color);
    // Anchored at its start, half a thickness before it, so joined bars meet without a gap.
    bar->anchorX = len + thickness > 0 ? (thickness / 2) / (len + thickness) : 0;
    bar->x = a.x;
    bar->y = a.y;
    // The bar turns about its anchor, which sits on a, so a stays fixed and the far end swings to
    // b.
    bar->rotation = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi;
    return bar;
}

engine::GroupPtr outlineMark(const engine::Bounds& box, double pad, double thickness,
                             engine::Color color) {
    auto g = std::make_shared<engine::Group>();
    engine::Point tl{box.xMin - pad, box.yMin - pad}, tr{box.xMax + pad, box.yMin - pad};
    engine::Point bl{box.xMin - pad, box.yMax + pad}, br{box.xMax + pad, box.yMax + pad};
    g->insert(lineMark(tl, tr, thickness, color));
    g->insert(lineMark(tr, br, thickness, color));
    g->insert(lineMark(br, bl, thickness, color));
    g->insert(lineMark(bl, tl, thickness, color));
    return g;
}

engine::GroupPtr arrowMark(engine::Point from, engine::Point to, double thickness,
                           engine::Color color) {
    auto g = std::make_shared<engine::Group>();
    g->insert(lineMark(from, to, thickness, color));
    double len = std::hypot(to.x - from.x, to.y - from.y);
    // A zero-length shaft has no direction to normalise, so just its bar is returned.
    if (len <= 0) return g;
    double ux = (to.x - from.x) / len, uy = (to.y - from.y) / len;
    // Grows with the thickness but stops at half the shaft: thickness 2 allows 14, yet a shaft 10
    // long gets strokes of 5.
    double head = std::min(len * 0.5, thickness * 4 + 6);
    // The head's two strokes, 30 degrees either side of the shaft.
    for (double side : {1.0, -1.0}) {
        double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6) * side;
        engine::Point back{to.x - head * (ux * c - uy * s), to.y - head * (uy * c + ux * s)};
        g->insert(lineMark(to, back, thickness, color));
    }
    return g;
}

}  // namespace app
