// The magazine catch: one action for every kind of catch. The finger presses the catch along
// its way; at its release point the magazine leaves; let go, the catch springs home.
#include "host/actions/magazine_catch.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sprite.hpp"
#include "host/actions/drag_lengths.hpp"
#include "host/actions/gun_mechanism.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// The most a tap moves (the whole press is kCatchDrag).
constexpr double kCatchTapDistance = 2;
// How long a tapped catch stays pressed before it springs home.
constexpr double kCatchTapHoldMs = 60;

// A catch's travel: angles (Turn) or x stations (Slide, Lift), with y for a Lift.
struct CatchWay {
    CatchKind kind = CatchKind::Push;
    double start = 0, release = 0, end = 0;
    double startY = 0, endY = 0;
    double knockDelay = 0, knockStartSpeed = 0, knockEndSpeed = 0;
    // A push button whose record gives angles turns to its release angle under the press.
    bool pushTurns = false;
    // A push button drawn at other scales while it is held in.
    std::optional<double> pressedXScale, pressedYScale;
    bool pushScales() const { return pressedXScale || pressedYScale; }
    // A push button drawn by two frames: its second while held in.
    bool pushFrames = false;
    // Whether the button shows its press at all (turned, scaled or by its frame).
    bool pushShows() const { return pushTurns || pushScales() || pushFrames; }
    // A push catch that forces the feed open: it lets the magazine go even on its way in.
    bool forceOpen = false;

    // The share of the travel at which the magazine is let go.
    double releaseAt() const {
        if (kind == CatchKind::Lift || end == start) return 1;
        return std::clamp((release - start) / (end - start), 0.0, 1.0);
    }
    double span() const {
        if (kind == CatchKind::Lift) return std::hypot(end - start, endY - startY);
        return std::abs(end - start);
    }
};

std::optional<CatchWay> wayOf(const engine::DisplayObject* c) {
    const PartRecord* rec = findRecord(c);
    if (!rec || !rec->type) return std::nullopt;
    auto kind = catchKindOf(*rec->type);
    if (!kind) return std::nullopt;
    CatchWay w;
    w.kind = *kind;
    if (*kind == CatchKind::Push || *kind == CatchKind::Turn) {
        const MagazineCatch* m = rec->as<MagazineCatch>();
        if (!m) {
            if (*kind == CatchKind::Push) return w;
            return std::nullopt;
        }
        w.start = m->start_degree;
        w.release = m->release_degree;
        w.end = m->end_degree;
        w.pushTurns = *kind == CatchKind::Push && (w.release != w.start || w.end != w.start);
        if (*kind == CatchKind::Push) {
            w.pressedXScale = m->end_scale_x;
            w.pressedYScale = m->end_scale_y;
            w.forceOpen = m->is_force_open.value_or(false);
            w.pushFrames =
                m->is_sprite.value_or(false) && dynamic_cast<const engine::Sprite*>(c) != nullptr;
        }
        return w;
    }
    const SlidingCatch* s = rec->as<SlidingCatch>();
    if (!s) return std::nullopt;
    w.start = s->start_x;
    w.release = s->release_x;
    w.end = s->end_x;
    w.startY = s->start_y.value_or(c->y);
    w.endY = s->end_y.value_or(w.startY);
    // The knock fields move the catch only where `is_knock` says the catch is knocked home.
    if (s->is_knock.value_or(false)) {
        w.knockDelay = s->knock_delay;
        w.knockStartSpeed = s->knock_start_speed;
        w.knockEndSpeed = s->knock_end_speed;
    }
    return w;
}

// How far the finger has pressed the catch along its way, 0 to 1.
double pressOf(const CatchWay& w, const std::string& type, const engine::TouchEvent& e) {
    double dx = e.x - e.xStart, dy = e.y - e.yStart;
    double along = dy;  // a lever turns as the finger drags down
    if (w.kind == CatchKind::Slide) {
        // Along the way the stations run; the type says it where they do not.
        double dir = w.end != w.start ? (w.end > w.start ? 1 : -1) : (type == "left" ? -1 : 1);
        along = dx * dir;
    } else if (w.kind == CatchKind::Lift) {
        double vx = w.end - w.start, vy = w.endY - w.startY, len = std::hypot(vx, vy);
        along = len > 0 ? (dx * vx + dy * vy) / len : -dy;
    }
    return std::clamp(along / kCatchDrag, 0.0, 1.0);
}

}  // namespace

std::optional<CatchKind> catchKindOf(const std::string& type) {
    if (type == "push") return CatchKind::Push;
    if (type == "rotate" || type == "rotatedown") return CatchKind::Turn;
    if (type == "right" || type == "left") return CatchKind::Slide;
    if (type == "up") return CatchKind::Lift;
    return std::nullopt;
}

bool GunMechanism::touchMagazineCatch(const engine::TouchEvent& e) {
    auto* c = host_.parts.get("magazinecatch");
    auto way = wayOf(c);
    // A catch of a kind this action does not know moves nothing.
    if (!way) return true;
    using P = engine::TouchPhase;
    bool in = host_.gunStatus.get("isMagazineInserted").isTrue();
    if (e.phase == P::Began) {
        catchHeld_ = true;
        catchHomeInMs_ = -1;
        if (way->pushScales() && catchK_ <= 0) {
            // The scale it was built at, to come back to once let go.
            catchRestXScale_ = c->xScale;
            catchRestYScale_ = c->yScale;
        }
        if (way->pushShows()) {
            // The press turns the button to its release angle (and draws it at its pressed
            // scale, or by its pressed frame), where it stays under the thumb.
            catchK_ = way->pushTurns ? way->releaseAt() : 1;
            placeCatch();
        }
        if (way->forceOpen && magazineMoving() && !in) {
            // Forced open, the feed lets a can still on its way in go again, the belt with it.
            releaseMagazine(true);
        } else if (!in) {
            // With no magazine in, a touch on the catch brings the next stored one.
            bringMagazine();
        } else if (way->kind == CatchKind::Push) {
            releaseMagazine();  // a button has no travel: the press lets the magazine go
        }
        return true;
    }
    if (e.phase != P::Moved) catchHeld_ = false;
    if (way->kind == CatchKind::Push) {
        // Let go, a turned button comes home after the tap's hold.
        if (e.phase != P::Moved && way->pushShows()) catchHomeInMs_ = kCatchTapHoldMs;
        return true;
    }
    const PartRecord* rec = findRecord(c);
    double k = pressOf(*way, *rec->type, e);
    if (e.phase == P::Ended && std::hypot(e.x - e.xStart, e.y - e.yStart) < kCatchTapDistance)
        k = 1;  // a tap is a whole press
    catchK_ = k;
    placeCatch();
    if (in && k >= way->releaseAt() - 1e-9) releaseMagazine();
    if (e.phase != P::Moved)
        catchHomeInMs_ = way->knockStartSpeed > 0 ? way->knockDelay : kCatchTapHoldMs;
    return true;
}

bool GunMechanism::touchMagazineWell(const engine::TouchEvent& e) {
    // The well only takes a touch when it brings a magazine in; otherwise the catch drawn
    // beneath it gets the touch.
    if (e.phase != engine::TouchPhase::Began) return true;
    if (host_.gunStatus.get("isMagazineInserted").isTrue() || magMotion_ != MagMotion::None)
        return false;
    bringMagazine();
    return true;
}

void GunMechanism::bringMagazine() {
    if (magMotion_ != MagMotion::None) return;
    insertMagazine();
    // Nothing coming: the store holds no magazine to bring.
    if (magMotion_ == MagMotion::None && !host_.gunStatus.get("isMagazineInserted").isTrue())
        host_.notice(Notice::NoMagazine);
}

void GunMechanism::updateCatch(double dtMs) {
    if (catchHeld_ || catchK_ <= 0) return;
    if (catchHomeInMs_ > 0) {
        catchHomeInMs_ -= dtMs;
        return;
    }
    auto way = wayOf(host_.parts.get("magazinecatch"));
    if (way && way->knockStartSpeed > 0 && way->span() > 0) {
        // Fast off its end, slowing as it comes home: speeds per 100 ms.
        double speed = way->knockEndSpeed + (way->knockStartSpeed - way->knockEndSpeed) * catchK_;
        catchK_ = std::max(0.0, catchK_ - speed * dtMs / 100 / way->span());
    } else {
        catchK_ = 0;
    }
    placeCatch();
}

void GunMechanism::placeBumper() {
    engine::DisplayObject* bumper = host_.parts.get("magazine_bumper");
    const engine::DisplayObject* magazine = host_.parts.get("magazine");
    if (!bumper || !magazine) return;
    // Built at the magazine's anchor and place: it stands where the group's move and turn
    // carry the magazine.
    const auto& g = *host_.magazineGroup;
    const engine::Point at = g.localTransform().apply(engine::Point{magazine->x, magazine->y});
    bumper->x = at.x;
    bumper->y = at.y;
    bumper->rotation = g.rotation + magazine->rotation;
    bumper->isVisible = g.isVisible && magazine->isVisible;
}

void GunMechanism::placeCatch() {
    auto* c = host_.parts.get("magazinecatch");
    auto way = wayOf(c);
    if (!way) return;
    double at = way->start + (way->end - way->start) * catchK_;
    switch (way->kind) {
        case CatchKind::Push:
            if (way->pushTurns) c->rotation = at;
            if (way->pushScales()) {
                const bool in = catchK_ > 0;
                c->xScale = in ? way->pressedXScale.value_or(catchRestXScale_) : catchRestXScale_;
                c->yScale = in ? way->pressedYScale.value_or(catchRestYScale_) : catchRestYScale_;
            }
            if (way->pushFrames) {
                auto* sprite = static_cast<engine::Sprite*>(c);
                const int frame = catchK_ > 0 ? std::min(2, sprite->length()) : 1;
                if (sprite->isPlaying()) sprite->pause();
                if (sprite->frame() != frame) sprite->setFrame(frame);
            }
            break;
        case CatchKind::Turn:
            c->rotation = at;
            break;
        case CatchKind::Slide:
            c->x = at;
            break;
        case CatchKind::Lift:
            c->x = at;
            c->y = way->startY + (way->endY - way->startY) * catchK_;
            break;
    }
}

}  // namespace host
