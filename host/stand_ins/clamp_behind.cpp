#include "host/stand_ins/clamp_behind.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/group.hpp"

namespace host {

namespace {

// How far a part must stand into the foot to stand across it: past anti-aliasing.
constexpr double kAcross = 1;

bool sameBounds(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax;
}

}  // namespace

std::shared_ptr<engine::Image> clampFootCarrier(PaintedInPoses& posed,
                                                const engine::DisplayObject& mount,
                                                const engine::DisplayObject* on,
                                                const engine::Bounds& foot) {
    if (!mount.parent()) return nullptr;
    using Seen = PaintedInPoses::Seen;
    const std::vector<Seen>& shown = posed.seen(mount);
    const size_t at = posed.drawnAt(mount);
    std::vector<const Seen*> seen;
    for (const Seen& s : shown)
        if (s.drawn < at) seen.push_back(&s);
    const auto still = [](const Seen& s) {
        return std::all_of(s.painted.begin(), s.painted.end(), [&](const engine::Bounds& b) {
            return sameBounds(b, s.painted.front());
        });
    };
    // The first drawn of the parts the foot must stay behind: those the user works or the
    // action moves; where none stands there, what else a mount standing on `on` alone stands
    // over (a cover opened by a hand of its own).
    std::optional<size_t> first, firstStill;
    for (const Seen* s : seen) {
        if (s->part == on) continue;
        const bool across = std::any_of(s->painted.begin(), s->painted.end(), [&](const auto& b) {
            return b.xMax > foot.xMin + kAcross && b.xMin < foot.xMax - kAcross &&
                   b.yMax > foot.yMin + kAcross && b.yMin < foot.yMax - kAcross;
        });
        if (!across) continue;
        std::optional<size_t>& f = s->worked || !still(*s) ? first : firstStill;
        f = std::min(f.value_or(s->drawn), s->drawn);
    }
    if (!first && on) first = firstStill;
    if (!first) return nullptr;
    const Seen* carrier = nullptr;
    for (const Seen* s : seen) {
        if (s->drawn >= *first || s->worked || s->leaves || !still(*s) ||
            (carrier && carrier->drawn > s->drawn))
            continue;
        const auto* image = dynamic_cast<const engine::Image*>(s->part);
        if (image && !image->overlay()) carrier = s;
    }
    if (!carrier) return nullptr;
    return std::dynamic_pointer_cast<engine::Image>(carrier->part->shared_from_this());
}

}  // namespace host
