/*
 * Flood-fills a grid of points one unit apart, starting just ahead of the trigger's face with the
 * frame's drawing as the wall, and returns nothing once the fill gets out to the grid's border.
 */
#include "host/stand_ins/guard_loop.hpp"

#include <optional>
#include <utility>

namespace host {

std::vector<engine::Point> insideTheGuardsLoop(const PaintedPart& frame, const PaintedPart& trigger,
                                               const engine::Bounds& triggerBox) {
    const engine::Bounds& box = triggerBox;
    const double midY = (box.yMin + box.yMax) / 2;
    std::optional<double> face;
    // Runs on past the first hit, so the last painted x wins: the furthest forward paint, even
    // across gaps.
    for (double x = (box.xMin + box.xMax) / 2; x >= box.xMin; x -= 0.5)
        if (trigger.paints({x, midY})) face = x;
    if (!face) return {};
    const engine::Bounds about = frame.paintsWithin();
    const int cols = int(about.width()) + 1, rows = int(about.height()) + 1;
    const auto at = [&](int c, int r) { return engine::Point{about.xMin + c, about.yMin + r}; };
    // With the painted box starting at 10 and the face at 30, the column is 30 - 2 - 10 = 18.
    const int c0 = int(*face - 2 - about.xMin), r0 = int(midY - about.yMin);
    if (c0 <= 0 || r0 <= 0 || c0 >= cols - 1 || r0 >= rows - 1 || frame.paints(at(c0, r0)))
        return {};
    std::vector<char> seen(size_t(cols) * size_t(rows), 0);
    std::vector<std::pair<int, int>> stack{{c0, r0}};
    seen[size_t(r0) * size_t(cols) + size_t(c0)] = 1;
    std::vector<engine::Point> inside;
    while (!stack.empty()) {
        const auto [c, r] = stack.back();
        stack.pop_back();
        inside.push_back(at(c, r));
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nc = c + dc, nr = r + dr;
            char& cell = seen[size_t(nr) * size_t(cols) + size_t(nc)];
            if (cell) continue;
            cell = 1;
            if (frame.paints(at(nc, nr))) continue;
            // Border cells are never pushed, so a popped cell's four neighbours stay within
            // `seen`.
            if (nc == 0 || nr == 0 || nc == cols - 1 || nr == rows - 1) return {};
            stack.push_back({nc, nr});
        }
    }
    return inside;
}

}  // namespace host
