// The built-in bipod's mount taking the touch of its legs where a control is drawn on it.
#include <algorithm>
#include <vector>

#include "engine/shapes.hpp"
#include "engine/touch.hpp"
#include "host/actions/bipod/bipod.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// Whether two boxes in one space share any of their area.
bool boxesMeet(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// The unseen touch areas of the gun's controls that reach over the mount's box: those a control
// may be drawn on over the mount.
std::vector<std::weak_ptr<engine::Rect>> areasOverMount(const Parts& parts,
                                                        const engine::DisplayObject& mount) {
    std::vector<std::weak_ptr<engine::Rect>> out;
    const engine::Bounds box = mount.contentBounds();
    for (const std::string& name : parts.names()) {
        auto* area = dynamic_cast<engine::Rect*>(parts.get(name));
        if (area && area != &mount && area->onTouch && !area->isBackdrop &&
            area->fill.a < engine::Rect::kUnseenOpacity && boxesMeet(area->contentBounds(), box))
            out.push_back(std::static_pointer_cast<engine::Rect>(area->shared_from_this()));
    }
    return out;
}

// Whether the control drawn on the area lies over the mount's box: not where the area draws no
// control, or draws it off the mount.
bool controlDrawnOn(const engine::Rect& area, const engine::DisplayObject& mount) {
    const auto& picture = area.picture();
    return picture && picture->texture && area.isShown() &&
           boxesMeet(area.contentTransform().apply(picture->box), mount.contentBounds());
}

}  // namespace

void BipodAction::standMountForLegs() {
    if (auto lent = lentMount_.lock()) {
        lent->onTouch = nullptr;
        lent->answersAt = nullptr;
    }
    lentMount_.reset();
    std::shared_ptr<engine::DisplayObject> mount = host_.parts.ptr("bipod");
    engine::DisplayObject* legs = host_.parts.get("bipod_foot");
    // A mount that answers a touch of its own keeps it.
    if (!mount || !legs || !legs->onTouch || mount.get() == legs || mount->onTouch ||
        !recordOf<LegFold>(legs))
        return;
    std::vector<std::weak_ptr<engine::Rect>> areas = areasOverMount(host_.parts, *mount);
    if (areas.empty()) return;
    std::weak_ptr<engine::DisplayObject> weakMount = mount;
    // Within its box the mount answers where its own drawing is seen, round a control drawn on
    // it: the control's picture is the control's, and a finger on it works the control. Beside
    // its box the mount reaches a finger as every part does.
    mount->answersAt = [weakMount, areas](engine::Point p) {
        auto m = weakMount.lock();
        if (!m) return false;
        const bool inBox = m->localBounds().contains(m->contentToLocal(p));
        if (inBox && !engine::coversPoint(*m, p)) return false;
        bool carries = false;
        for (const auto& weak : areas) {
            auto area = weak.lock();
            if (!area || !controlDrawnOn(*area, *m)) continue;
            if (inBox && area->drawnForAt(area->contentToLocal(p), engine::kCoveringAlpha).part)
                return false;
            carries = true;
        }
        return carries;
    };
    mount->onTouch = legs->onTouch;
    lentMount_ = mount;
}

}  // namespace host
