// The built-in bipod's mount taking the touch of its legs where a control is drawn on it, or
// where it is drawn over a control's box.
#include <algorithm>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/touch.hpp"
#include "host/actions/bipod/bipod.hpp"
#include "host/host.hpp"
#include "host/stand_ins/standing_places.hpp"

namespace host {

namespace {

// Whether two boxes in one space share any of their area.
bool boxesMeet(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// The unseen touch areas of the gun's controls that reach over the mount's box: those a control
// may be drawn on over the mount.
std::vector<std::weak_ptr<engine::Rect>> areasOverMount(const Parts& parts,
                                                        const engine::DisplayObject& mount,
                                                        StandingPlaces& places) {
    std::vector<std::weak_ptr<engine::Rect>> out;
    const engine::Bounds box = places.contentTransform(mount).apply(mount.localBounds());
    for (const std::string& name : parts.names()) {
        auto* area = dynamic_cast<engine::Rect*>(parts.get(name));
        if (area && area != &mount && area->onTouch && !area->isBackdrop &&
            area->fill.a < engine::Rect::kUnseenOpacity &&
            boxesMeet(places.contentTransform(*area).apply(area->localBounds()), box))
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

// The drawn controls that the mount is drawn over where their boxes reach under it (a sight
// folded down behind the clamp): the finger sees the mount there, not the box beneath it. A
// control that already says where it answers, and the bipod's own pieces, are left as they are.
std::vector<std::weak_ptr<engine::DisplayObject>> controlsUnderMount(
    const Parts& parts, const engine::DisplayObject& mount, StandingPlaces& places) {
    std::vector<std::weak_ptr<engine::DisplayObject>> out;
    const engine::Bounds box = places.contentTransform(mount).apply(mount.localBounds());
    const std::string bipod = parts.ownerOf("bipod");
    for (const std::string& name : parts.names()) {
        engine::DisplayObject* o = parts.get(name);
        if (!o || o == &mount || o->isGroup() || !o->onTouch || o->answersAt || o->isBackdrop ||
            parts.ownerOf(name) == bipod)
            continue;
        const auto* rect = o->asRect();
        if (rect && rect->fill.a < engine::Rect::kUnseenOpacity) continue;
        if (boxesMeet(places.contentTransform(*o).apply(o->localBounds()), box) &&
            engine::drawnOver(mount, *o))
            out.push_back(o->weak_from_this());
    }
    return out;
}

// Whether the mount's own drawing is seen at the content point within its box.
bool mountSeenAt(const engine::DisplayObject& mount, engine::Point p) {
    return mount.localBounds().contains(mount.contentToLocal(p)) && engine::coversPoint(mount, p);
}

}  // namespace

void BipodAction::standMountForLegs() {
    if (auto lent = lentMount_.lock()) {
        lent->onTouch = nullptr;
        lent->answersAt = nullptr;
    }
    lentMount_.reset();
    if (auto standing = standingMount_.lock()) {
        standing->touchedAt.reset();
        standing->touchedAtKeepsBeneath = false;
    }
    standingMount_.reset();
    for (const auto& weak : yieldingToMount_)
        if (auto control = weak.lock()) control->answersAt = nullptr;
    yieldingToMount_.clear();
    std::shared_ptr<engine::DisplayObject> mount = host_.parts.ptr("bipod");
    engine::DisplayObject* legs = host_.parts.get("bipod_foot");
    // A mount that answers a touch of its own keeps it.
    if (!mount || !legs || !legs->onTouch || mount.get() == legs || mount->onTouch ||
        !recordOf<LegFold>(legs))
        return;
    std::weak_ptr<engine::DisplayObject> weakMount = mount;
    // Drawn over a control's box, the mount's drawing stands for the legs' touch there as the
    // stand-ins' drawings stand for their parts' (where no box or area takes the finger), and the
    // control gives way beneath it, whichever box's middle lies nearer the finger.
    // Nothing moves while the boxes are looked through: each group is placed once for them all.
    StandingPlaces places;
    const std::vector<std::weak_ptr<engine::DisplayObject>> beneath =
        controlsUnderMount(host_.parts, *mount, places);
    for (const auto& weak : beneath) {
        auto control = weak.lock();
        control->answersAt = [weakMount](engine::Point p) {
            auto m = weakMount.lock();
            return !m || !mountSeenAt(*m, p);
        };
        yieldingToMount_.push_back(control);
    }
    if (!beneath.empty() && mount->touchedAt.expired()) {
        mount->touchedAt = legs->weak_from_this();
        mount->touchedAtKeepsBeneath = true;
        standingMount_ = mount;
    }
    std::vector<std::weak_ptr<engine::Rect>> areas = areasOverMount(host_.parts, *mount, places);
    if (areas.empty()) return;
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
