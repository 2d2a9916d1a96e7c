/*
 * One pass over the names measures the point in each part's own coordinates, keeping the closest
 * hit so far.
 */
#include "host/actions/nearest_under.hpp"

#include <cmath>

#include "host/parts.hpp"

namespace host {

std::string nearestUnder(const Parts& parts, engine::Point at,
                         std::initializer_list<const char*> names) {
    std::string best;
    double bestGap = 0;
    for (const char* name : names) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o) continue;
        engine::Bounds local = o->localBounds();
        engine::Point p = o->contentToLocal(at);
        if (!local.contains(p)) continue;
        double gap =
            std::hypot(p.x - (local.xMin + local.xMax) / 2, p.y - (local.yMin + local.yMax) / 2);
        // An empty `best` lets the first hit in; a tie keeps the earlier name, so gaps 5, 3, 3
        // give the second.
        if (best.empty() || gap < bestGap) {
            best = name;
            bestGap = gap;
        }
    }
    return best;
}

}  // namespace host
