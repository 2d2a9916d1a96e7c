// Any bytes as a range's target set file. The reader either turns them down with a
// TargetTableError naming the place or hands back a set; every zone of a set it hands back keeps
// within a target's reach, and a shot anywhere, out of reach or not a number included, scores
// without a fault: a point out of reach never hits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "ranges/scoring.hpp"
#include "ranges/target_table.hpp"

namespace {

bool withinReach(double v) {
    return std::abs(v) <= ranges::kMaxCoordinate;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ranges::TargetSet set;
    try {
        set = ranges::parseTargetSet(text, "s.json", "s");
    } catch (const ranges::TargetTableError&) {
        return 0;
    }
    const double far = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& targets : set.byCategory)
        for (const ranges::TargetRecord& t : targets) {
            if (t.shape.empty() || !withinReach(t.offsetX) || !withinReach(t.offsetY)) std::abort();
            for (const ranges::HitShape& shape : t.shape) {
                if (shape.score < 1 || shape.score > 4) std::abort();
                if (const auto* c = shape.circle())
                    if (!(c->r > 0) || !withinReach(c->r) || !withinReach(c->x) ||
                        !withinReach(c->y))
                        std::abort();
                if (const auto* tri = shape.triangle())
                    for (double v : tri->val)
                        if (!withinReach(v)) std::abort();
                for (engine::Point p :
                     {engine::Point{far, far}, engine::Point{nan, 0}, engine::Point{-far, 1e308}})
                    if (ranges::holds(shape, p)) std::abort();
                ranges::holds(shape, {0, 0});
            }
            ranges::score(t, {t.offsetX, t.offsetY});
        }
    return 0;
}
