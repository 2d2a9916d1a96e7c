// The feed cover: a press on it or its catch swings it open about the hinge with everything it
// carries, a press on the open cover shuts it, and only open does the belt come out or go in.
#include <algorithm>

#include "engine/group.hpp"
#include "engine/touch.hpp"
#include "host/actions/drag_lengths.hpp"
#include "host/actions/fnmag/fnmag_core.hpp"
#include "host/host.hpp"

namespace host {

// The part's box in content units, grown about its middle to a finger's size where it is
// smaller, as the touches find it.
bool underFinger(const engine::DisplayObject& o, engine::Point at) {
    engine::Bounds b = o.contentBounds();
    if (b.empty()) return false;
    double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    double hw = std::max(b.width(), engine::kMinTouchSide) / 2;
    double hh = std::max(b.height(), engine::kMinTouchSide) / 2;
    return at.x >= cx - hw && at.x <= cx + hw && at.y >= cy - hh && at.y <= cy + hh;
}

namespace {

constexpr const char* kCoverGroup = "feedcoverGroup";
constexpr const char* kCoverShadowGroup = "feedcoverShadowGroup";

}  // namespace

engine::Group* FnmagMechanism::coverGroup() const {
    return host_.group(kCoverGroup);
}

bool FnmagMechanism::hasCover() const {
    return recordOf<FeedCover>(coverGroup()) != nullptr;
}

double FnmagMechanism::openDegree() const {
    const FeedCover* c = recordOf<FeedCover>(coverGroup());
    return c ? c->open_degree : 0;
}

void FnmagMechanism::setCover(Cover c) {
    cover_ = c;
    bool open = c != Cover::Closed;
    if (host_.gunStatus.get("isFeedCoverOpen").isTrue() != open ||
        !host_.gunStatus.has("isFeedCoverOpen"))
        host_.setGunStatus("isFeedCoverOpen", open);
}

void FnmagMechanism::placeCover() {
    if (!hasCover()) return;
    const double degree = openDegree() * coverK_;
    for (const char* name : {kCoverGroup, kCoverShadowGroup})
        if (engine::Group* g = host_.group(name)) g->rotation = degree;
}

void FnmagMechanism::swing(bool open) {
    setCover(open ? Cover::Opening : Cover::Closing);
    play(open ? "feedopen" : "feedclose");
    keep("feedcover_open", 1);
}

void FnmagMechanism::updateCover(double dtMs) {
    if (cover_ == Cover::Opening) {
        coverK_ = std::min(1.0, coverK_ + dtMs / kCoverSwingMs);
        if (coverK_ >= 1) setCover(Cover::Open);
    } else if (cover_ == Cover::Closing) {
        coverK_ = std::max(0.0, coverK_ - dtMs / kCoverSwingMs);
        if (coverK_ <= 0) {
            setCover(Cover::Closed);
            keep("feedcover_open", 0);
        }
    }
}

bool FnmagMechanism::touchCatch(const engine::TouchEvent& e) {
    if (!hasCover()) return true;
    if (e.phase == engine::TouchPhase::Began) {
        openedOverBelt_ =
            cover_ == Cover::Closed && host_.gunStatus.get("isMagazineInserted").isTrue();
        // The catch rides on the cover: pressed on the open cover it presses the cover down.
        if (cover_ == Cover::Closed)
            swing(true);
        else if (cover_ == Cover::Open)
            swing(false);
        return true;
    }
    // Drawn on down as a magazine's catch is, the latch has done all it does: the belt lies on
    // the feed tray under the raised cover and is lifted out by a touch on it, which is said at
    // once.
    if (e.phase == engine::TouchPhase::Moved && openedOverBelt_ && e.y - e.yStart >= kCatchDrag) {
        openedOverBelt_ = false;
        host_.notice(Notice::BeltOnTray);
    }
    return true;
}

bool FnmagMechanism::touchCover(const engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Began) return cover_ != Cover::Closed;
    if (cover_ == Cover::Open) {
        swing(false);
        return true;
    }
    if (cover_ != Cover::Closed) return true;  // on its way
    // Closed, the catch under the finger is offered the touch next and opens the cover (drawn
    // on down, it says where the belt lies), the cover's name shown; elsewhere the press presses
    // the latch at the rear and lifts the cover, as a hand opens the real one.
    engine::DisplayObject* latch = host_.parts.get("magazinecatch");
    if (latch && underFinger(*latch, {e.xStart, e.yStart})) return mech().touchHint(e, "feedcover");
    swing(true);
    return true;
}

bool FnmagMechanism::touchBelt(const engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Began) return true;
    if (hasCover() && cover_ == Cover::Closed) {
        host_.notice(Notice::FeedCoverClosed);
        return true;
    }
    if (hasCover() && cover_ != Cover::Open) return true;  // on its way
    if (mech().magazineMoving()) return true;
    if (host_.gunStatus.get("isMagazineInserted").isTrue())
        mech().releaseMagazine();
    else
        mech().bringMagazine();
    return true;
}

void FnmagMechanism::giveBeltItsTouch() {
    for (const char* name : {"magazine", "feeder"}) {
        engine::DisplayObject* part = host_.parts.get(name);
        if (part && host_.actions.actionOf(part) != "belt")
            part->onTouch = host_.actions.handler("belt", part);
    }
}

}  // namespace host
