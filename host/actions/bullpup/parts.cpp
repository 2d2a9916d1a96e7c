#include "host/actions/bullpup/parts.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sprite.hpp"
#include "host/host.hpp"

namespace host {

namespace {

constexpr double kBullpupTapDistance = 4;

bool isTap(const engine::TouchEvent& e) {
    return std::abs(e.x - e.xStart) < kBullpupTapDistance &&
           std::abs(e.y - e.yStart) < kBullpupTapDistance;
}

// Moves `at` towards `to` by at most `step`.
double approach(double at, double to, double step) {
    return at < to ? std::min(to, at + step) : std::max(to, at - step);
}

}  // namespace

BullpupParts::Toggle& BullpupParts::toggleFor(Toggle& t, engine::DisplayObject* part) {
    if (t.part.lock().get() != part) t = Toggle{part->weak_from_this(), false, 0};
    return t;
}

std::optional<bool> BullpupParts::touchPort(const engine::TouchEvent& e,
                                            engine::DisplayObject* cover) {
    if (recordOf<SlidingPortCover>(cover)) return touchSlidingPort(e, cover);
    if (!recordOf<PortCover>(cover)) return std::nullopt;
    if (e.phase != engine::TouchPhase::Began) return true;
    Toggle& t = toggleFor(port_, cover);
    t.open = !t.open;
    host_.setGunStatus("isPortOpen", t.open);
    host_.actions.mechanism.play("gun_click2");
    return true;
}

std::optional<bool> BullpupParts::touchSlidingPort(const engine::TouchEvent& e,
                                                   engine::DisplayObject* cover) {
    const SlidingPortCover* c = recordOf<SlidingPortCover>(cover);
    using P = engine::TouchPhase;
    if (e.phase == P::Began) {
        toggleFor(port_, cover);
        slideFromX_ = cover->x;
        return true;
    }
    if (e.phase == P::Moved) {
        slidePortTo(*cover, slideFromX_ + (e.x - e.xStart));
        return true;
    }
    // Let go it runs to the nearer end; a tap sends it to the end it was away from.
    const bool nearEnd = std::abs(cover->x - c->end_x) < std::abs(cover->x - c->start_x);
    const bool wasOpen = std::abs(slideFromX_ - c->end_x) < std::abs(slideFromX_ - c->start_x);
    const bool open = isTap(e) ? !wasOpen : nearEnd;
    slidePortTo(*cover, open ? c->end_x : c->start_x);
    Toggle& t = toggleFor(port_, cover);
    t.open = open;
    if (host_.gunStatus.get("isPortOpen").isTrue() != open || !host_.gunStatus.has("isPortOpen"))
        host_.setGunStatus("isPortOpen", open);
    host_.actions.mechanism.play("gun_click2");
    return true;
}

void BullpupParts::slidePortTo(engine::DisplayObject& cover, double x) {
    const SlidingPortCover* c = recordOf<SlidingPortCover>(&cover);
    if (!c) return;
    x = std::clamp(x, std::min(c->start_x, c->end_x), std::max(c->start_x, c->end_x));
    const std::string name = cover.name.empty() ? "port" : cover.name;
    if (host_.parts.get(name) == &cover)
        moveWithCompany(host_.parts, name, x - cover.x, 0);
    else
        cover.x = x;
    placeSecondCover();
}

void BullpupParts::placeSecondCover() {
    engine::DisplayObject* cover = host_.parts.get("port");
    engine::DisplayObject* second = host_.parts.get("port2");
    if (!cover || !second || !recordOf<SlidingPortCover>(cover)) return;
    const PartRecord* rec = findRecord(second);
    if (!rec || !rec->offset_x || !rec->offset_y) return;
    moveWithCompany(host_.parts, "port2", cover->x + *rec->offset_x - second->x,
                    cover->y + *rec->offset_y - second->y);
}

void BullpupParts::updatePort(double dtMs) {
    engine::DisplayObject* slider = host_.parts.get("port");
    if (slider && recordOf<SlidingPortCover>(slider) && port_.part.lock().get() != slider) {
        // A sliding cover built anew stands at its start: shut.
        toggleFor(port_, slider);
        if (host_.gunStatus.get("isPortOpen").isTrue()) host_.setGunStatus("isPortOpen", false);
    }
    // A cover rebuilt on either side: the second cover keeps its offsets from the first.
    placeSecondCover();
    auto cover = port_.part.lock();
    const PortCover* c = cover ? recordOf<PortCover>(cover.get()) : nullptr;
    if (!c) return;
    double to = port_.open ? c->open_degree : c->close_degree;
    cover->rotation = approach(cover->rotation, to, std::max(0.01, c->move_speed) * dtMs);
}

std::optional<bool> BullpupParts::touchGlSight(const engine::TouchEvent& e,
                                               engine::DisplayObject* sight) {
    auto* sprite = dynamic_cast<engine::Sprite*>(sight);
    if (!sprite) return std::nullopt;
    if (e.phase != engine::TouchPhase::Began) return true;
    Toggle& t = toggleFor(sight_, sight);
    t.open = !t.open;
    // Up through its frames to the last, or back down to the first, a frame at a time.
    const GlSight* pace = recordOf<GlSight>(sight);
    const double msPerFrame = kSightFrameMs / std::max(0.01, pace ? pace->move_speed : 1.0);
    host_.actions.frames.send(*sprite, t.open ? sprite->length() : 1, msPerFrame);
    host_.setGunStatus("isGlSightUp", t.open);
    host_.actions.mechanism.play("gun_click2");
    return true;
}

std::optional<bool> BullpupParts::touchForegrip(const engine::TouchEvent& e) {
    auto group = host_.namedGroup("foregripGroup");
    const ForegripFold* f = recordOf<ForegripFold>(group.get());
    if (!f) return std::nullopt;
    using P = engine::TouchPhase;
    if (host_.gunStatus.get("isForegripDisabled").isTrue()) {
        if (e.phase == P::Began) host_.notice(Notice::ForegripDisabled);
        return true;
    }
    Fold& d = fold_;
    if (d.group.lock() != group) {
        d = Fold{};
        d.group = group;
    }
    // A foregrip rebuilt while off its latch stands seated again: it must be drawn down anew.
    if (!d.target && group->y == f->set_y && group->rotation == f->open_degree) d.unlatched = false;
    double span = f->close_degree - f->open_degree;
    double share = span != 0 ? (group->rotation - f->open_degree) / span : 0;
    if (e.phase == P::Began) {
        d.held = true;
        d.dragged = false;
        d.target.reset();
        d.x0 = e.x;
        d.y0 = e.y;
        d.share0 = share;
        return true;
    }
    if (!d.held) return true;
    if (!isTap(e)) d.dragged = true;
    if (e.phase == P::Moved) {
        if (!d.unlatched) {
            // Drawn down off its latch; it turns only once it has come all the way.
            group->y = std::clamp(f->set_y + (e.y - d.y0), std::min(f->set_y, f->catch_y),
                                  std::max(f->set_y, f->catch_y));
            if (std::abs(group->y - f->catch_y) < 1e-9) {
                d.unlatched = true;
                d.x0 = e.x;
                host_.actions.mechanism.play("gun_click2");
            }
            return true;
        }
        double way = f->is_x_reverse ? -1 : 1;
        double to = std::clamp(d.share0 + way * (e.x - d.x0) / kFoldDrag, 0.0, 1.0);
        group->rotation = f->open_degree + span * to;
        return true;
    }
    d.held = false;
    if (!d.dragged) {
        // A tap folds a seated foregrip (off its latch first) and unfolds a folded one.
        if (!d.unlatched) {
            group->y = f->catch_y;
            d.unlatched = true;
        }
        d.target = share >= 0.5 ? 0 : 1;
    } else if (d.unlatched) {
        d.target = share >= 0.5 ? 1 : 0;
    } else {
        group->y = f->set_y;  // let go short of the catch: it springs back onto the latch
    }
    return true;
}

void BullpupParts::updateForegrip(double dtMs) {
    Fold& d = fold_;
    auto group = d.group.lock();
    const ForegripFold* f = group ? recordOf<ForegripFold>(group.get()) : nullptr;
    if (!f || !d.target) return;
    double to = f->open_degree + (f->close_degree - f->open_degree) * *d.target;
    group->rotation = approach(group->rotation, to, std::max(0.01, f->move_speed) * dtMs);
    if (group->rotation != to) return;
    bool folded = *d.target == 1;
    d.target.reset();
    if (!folded) {
        // Unfolded, it seats on its latch again.
        group->y = f->set_y;
        d.unlatched = false;
    }
    if (host_.gunStatus.get("isForegripFolded").isTrue() != folded)
        host_.setGunStatus("isForegripFolded", folded);
}

void BullpupParts::updateGlSight() {
    auto* sprite = dynamic_cast<engine::Sprite*>(sight_.part.lock().get());
    const bool moving = sprite && host_.actions.frames.moving(*sprite);
    // A drawn sight lies in each frame's pose: the openings cut to show it follow it there.
    if (sightMoving_ && !moving) host_.utools.settleStandIns();
    sightMoving_ = moving;
}

void BullpupParts::update(double dtMs) {
    updatePort(dtMs);
    updateForegrip(dtMs);
    updateGlSight();
}

}  // namespace host
