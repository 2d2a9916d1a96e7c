/*
 * Walks the poses once, on the first call, and gathers for each drawn part the boxes it paints in;
 * later calls return that same list, whatever object they pass.
 */
#include "host/stand_ins/painted_in_poses.hpp"

#include <string>

#include "engine/group.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

const std::vector<PaintedInPoses::Seen>& PaintedInPoses::seen(const engine::DisplayObject& on) {
    if (seen_) return *seen_;
    // Set before the root is looked for, so a first call with an unparented object keeps an empty
    // list for good.
    seen_.emplace();
    const engine::Group* root = on.parent();
    if (!root) return *seen_;
    while (root->parent()) root = root->parent();
    drawn_parts::drawingOrder(*root, order_);
    std::unordered_map<const engine::DisplayObject*, size_t> placeOf;
    eachPose_([&] {
        for (const std::string& name : parts_.names()) {
            engine::DisplayObject* o = parts_.get(name);
            if (!o || o->isGroup() || drawn_parts::isPartItself(name) ||
                !drawn_parts::drawnAtRest(*o))
                continue;
            const auto it = order_.find(o);
            if (it == order_.end()) continue;
            const auto painted = paintedBounds(*o, assets_);
            if (!painted) continue;
            // Places are kept as indices, since the list may move as it grows. A part under two
            // names, seen in two poses, has one entry with four boxes.
            const auto [place, fresh] = placeOf.emplace(o, seen_->size());
            if (fresh) seen_->push_back({o, it->second, false, false, {}});
            Seen& s = (*seen_)[place->second];
            s.worked = s.worked || (o->onTouch && !o->isBackdrop);
            s.leaves = name.starts_with("magazine");
            s.painted.push_back(*painted);
        }
    });
    return *seen_;
}

}  // namespace host
