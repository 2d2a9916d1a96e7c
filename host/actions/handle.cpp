#include "host/actions/handle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sprite.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace host {

namespace {

// The most a tap moves.
constexpr double kHandleTapDistance = 2;
// A tapped handle swings through its frames at this pace (20 frames in 0.3 s).
constexpr double kSwingMsPerFrame = 15;

// Ends a swing at once on `frame`.
void stopSwing(FrameStepper& frames, engine::Sprite& s, int frame) {
    if (!frames.moving(s)) return;
    s.setFrame(frame);
    frames.send(s, frame, kSwingMsPerFrame);
}

}  // namespace

engine::Sprite* CarryingHandleAction::sprite() const {
    return dynamic_cast<engine::Sprite*>(host_.parts.get(part_));
}

bool CarryingHandleAction::present() const {
    engine::Sprite* s = sprite();
    return s && recordOf<CarryingHandle>(s);
}

int CarryingHandleAction::lastFrame() const {
    engine::Sprite* s = sprite();
    if (!s) return 1;
    const CarryingHandle* h = recordOf<CarryingHandle>(s);
    int last = h && h->end_sprite_no ? *h->end_sprite_no : s->length();
    return std::clamp(last, 1, std::max(1, s->length()));
}

int CarryingHandleAction::frame() const {
    return 1 + int(std::lround(at_ * (lastFrame() - 1)));
}

void CarryingHandleAction::settle(double at) {
    bool wasUp = isUp();
    at_ = std::clamp(at, 0.0, 1.0);
    if (isUp() == wasUp && host_.gunStatus.has("isHandleUp")) return;
    host_.setGunStatus("isHandleUp", isUp());
    if (!host_.activeGunID.empty()) host_.db.setMygunOption(host_.activeGunID, "handle_up", isUp());
}

void CarryingHandleAction::start() {
    if (!present()) return;
    auto kept = host_.activeGunID.empty() ? std::nullopt
                                          : host_.db.getMygunOption(host_.activeGunID, "handle_up");
    setUp(kept && kept->num >= 1);
}

void CarryingHandleAction::follow() {
    engine::Sprite* s = sprite();
    if (s && drawn_.lock().get() != s) place();
}

void CarryingHandleAction::setUp(bool up) {
    settle(up ? 1 : 0);
    if (engine::Sprite* s = sprite()) stopSwing(host_.actions.frames, *s, frame());
    place();
}

void CarryingHandleAction::place(double shiftX) {
    show(frame(), shiftX);
}

void CarryingHandleAction::drawAt(bool up, double shiftX) {
    show(up ? lastFrame() : 1, shiftX);
}

void CarryingHandleAction::show(int frame, double shiftX) {
    engine::Sprite* s = sprite();
    const CarryingHandle* h = recordOf<CarryingHandle>(s);
    if (!h) return;
    s->x = h->start_x + shiftX;
    // A handle swinging after a tap is drawn by the frame stepper until it arrives; drawn here,
    // the stepper is told where it stands so that it does not take it back.
    FrameStepper& frames = host_.actions.frames;
    if (s->frame() != frame && !frames.moving(*s)) {
        s->setFrame(frame);
        if (frames.target(*s)) frames.send(*s, frame, kSwingMsPerFrame);
    }
    drawn_ = s->weak_from_this();
}

bool CarryingHandleAction::touch(const engine::TouchEvent& e) {
    if (!present()) return false;
    using P = engine::TouchPhase;
    const double dy = e.y - e.yStart;
    if (e.phase == P::Began) {
        // A finger on a handle still swinging takes it where the swing was going.
        stopSwing(host_.actions.frames, *sprite(), frame());
        grabAt_ = at_;
        moved_ = false;
        return true;
    }
    if (e.phase == P::Moved) {
        moved_ = moved_ || std::abs(dy) >= kHandleTapDistance;
        // Up the screen is up the handle's swing.
        settle(grabAt_ - dy / kHandleDrag);
        return true;
    }
    if (!moved_ && std::hypot(e.x - e.xStart, dy) < kHandleTapDistance) {
        // A tap turns it over at once; the picture swings through the frames between.
        settle(grabAt_ >= 1 ? 0 : 1);
        host_.actions.frames.send(*sprite(), frame(), kSwingMsPerFrame);
    } else
        settle(grabAt_ - dy / kHandleDrag >= 0.5 ? 1 : 0);
    return true;
}

}  // namespace host
