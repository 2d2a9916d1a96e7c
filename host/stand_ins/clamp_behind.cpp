#include "host/stand_ins/clamp_behind.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/group.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

namespace {

// How far a part must stand into the foot to stand across it: past anti-aliasing.
constexpr double kAcross = 1;

bool sameBounds(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax;
}

}  // namespace

std::shared_ptr<engine::Image> clampFootCarrier(
    engine::Assets& assets, const Parts& parts, const engine::DisplayObject& mount,
    const engine::DisplayObject* on, const engine::Bounds& foot,
    const std::function<void(const std::function<void()>&)>& eachPose) {
    const engine::Group* root = mount.parent();
    if (!root) return nullptr;
    while (root->parent()) root = root->parent();
    std::unordered_map<const engine::DisplayObject*, size_t> order;
    drawn_parts::drawingOrder(*root, order);
    const size_t at = order.at(&mount);
    struct Seen {
        std::vector<engine::Bounds> painted;
        bool worked = false;
        bool leaves = false;  // a piece of the magazine, which leaves the gun
    };
    std::unordered_map<engine::DisplayObject*, Seen> seen;
    eachPose([&] {
        for (const std::string& name : parts.names()) {
            engine::DisplayObject* o = parts.get(name);
            if (!o || o == &mount || o->isGroup() || drawn_parts::isPartItself(name) ||
                !drawn_parts::drawnAtRest(*o))
                continue;
            const auto it = order.find(o);
            if (it == order.end() || it->second > at) continue;
            if (const auto painted = paintedBounds(*o, assets)) {
                Seen& s = seen[o];
                s.worked = s.worked || (o->onTouch && !o->isBackdrop);
                s.leaves = name.starts_with("magazine");
                s.painted.push_back(*painted);
            }
        }
    });
    const auto still = [](const Seen& s) {
        return std::all_of(s.painted.begin(), s.painted.end(), [&](const engine::Bounds& b) {
            return sameBounds(b, s.painted.front());
        });
    };
    // The first drawn of the parts the foot must stay behind: those the user works or the
    // action moves; where none stands there, what else a mount standing on `on` alone stands
    // over (a cover opened by a hand of its own).
    std::optional<size_t> first, firstStill;
    for (const auto& [o, s] : seen) {
        if (o == on) continue;
        const bool across = std::any_of(s.painted.begin(), s.painted.end(), [&](const auto& b) {
            return b.xMax > foot.xMin + kAcross && b.xMin < foot.xMax - kAcross &&
                   b.yMax > foot.yMin + kAcross && b.yMin < foot.yMax - kAcross;
        });
        if (!across) continue;
        std::optional<size_t>& f = s.worked || !still(s) ? first : firstStill;
        f = std::min(f.value_or(order.at(o)), order.at(o));
    }
    if (!first && on) first = firstStill;
    if (!first) return nullptr;
    engine::DisplayObject* carrier = nullptr;
    for (const auto& [o, s] : seen) {
        const size_t drawn = order.at(o);
        if (drawn >= *first || s.worked || s.leaves || !still(s) ||
            (carrier && order.at(carrier) > drawn))
            continue;
        const auto* image = dynamic_cast<const engine::Image*>(o);
        if (image && !image->overlay()) carrier = o;
    }
    if (!carrier) return nullptr;
    return std::dynamic_pointer_cast<engine::Image>(carrier->shared_from_this());
}

}  // namespace host
