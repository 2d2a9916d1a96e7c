// The mechanism's levers and small parts: selector, rear sight, accessories
// and the parts that only show their hint.
#include <algorithm>
#include <cmath>

#include "engine/physics.hpp"
#include "engine/sprite.hpp"
#include "host/actions/gun_mechanism.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// A "spritehandle" accessory's handle swings out through all its frames in this long.
constexpr double kSpriteHandleMs = 300;

}  // namespace

bool GunMechanism::touchSelector(const engine::TouchEvent& e) {
    // A selector shown by frames is a button the selector action steps.
    if (auto pressed = host_.actions.selector.press(e)) return *pressed;
    auto* lever = host_.parts.get("selector");
    Selector* sel = recordOf<Selector>(lever);
    if (!sel || sel->positions.empty()) return true;
    using P = engine::TouchPhase;
    // A sliding safety moves along x (rearwards is the next position); a lever turns, and a
    // drag down steps to the next position.
    const PartRecord* rec = findRecord(lever);
    bool sliding = rec && rec->type == std::optional<std::string>("slide");
    if (e.phase == P::Began) {
        grabX_ = sliding ? e.x : e.y;
        leverGrab_ = {e.x, e.y};
        return true;
    }
    int n = int(sel->positions.size());
    int now = std::clamp(host_.gunStatus.get("selectedNo").integer(1), 1, n);
    double d = (sliding ? e.x : e.y) - grabX_;
    // A lever pushed on past fire into a position it springs back from.
    if (auto taken = pushLeverOn(e, *sel, now, d)) return *taken;
    if (e.phase != P::Ended) return true;
    const double dx = e.x - leverGrab_.x, dy = e.y - leverGrab_.y;
    const bool tap = leverDragSenses ? std::max(std::abs(dx), std::abs(dy)) < kLeverTap
                                     : std::abs(d) < kLeverTap;
    int next;
    if (tap)
        next = nextRestingPosition(*sel, now);  // a tap steps round the positions
    else if (leverDragSenses)
        next =
            std::clamp(now + leverDragStep(sel->positions[size_t(now - 1)], dx, dy, sliding), 1, n);
    else
        next = std::clamp(now + (d > 0 ? 1 : -1), 1, n);
    // A position the lever springs back from is reached only by pushing on past fire.
    if (sel->positions[size_t(next - 1)].return_position) next = now;
    if (next == now) {
        if (tap) pressLeverOn(*sel, now);
        return true;
    }
    if (auto why = leverRefusal(*sel, now, next)) {
        host_.notice(*why);
        return true;
    }
    turnLever(next);
    return true;
}

int GunMechanism::leverDragStep(const SelectorPosition& at, double dx, double dy, bool sliding) {
    const bool alongX = sliding || std::abs(dx) > std::abs(dy);
    const bool plus = (alongX ? dx : dy) > 0;
    std::optional<bool> reverse;
    if (at.move_both)
        reverse = alongX ? (plus ? at.is_x_plus_reverse : at.is_x_minus_reverse)
                         : (plus ? at.is_y_plus_reverse : at.is_y_minus_reverse);
    // A position without the split flags (or a move_both one given only the pair) turns both
    // senses round together.
    if (!reverse) reverse = alongX ? at.is_x_reverse : at.is_y_reverse;
    const int step = plus ? 1 : -1;
    return reverse.value_or(false) ? -step : step;
}

std::optional<Notice> GunMechanism::leverRefusal(const Selector& sel, int now, int next) const {
    const SelectorPosition& from = sel.positions[size_t(now - 1)];
    const SelectorPosition& to = sel.positions[size_t(next - 1)];
    // A position that needs the hammer at or past an angle (or short of it, reversed).
    if (to.need_cock_degree) {
        const auto* hammer = host_.parts.get("hammer");
        const double angle = hammer ? hammer->rotation : 0;
        const bool reverse = to.is_need_cock_degree_reverse.value_or(false);
        if (reverse ? angle > *to.need_cock_degree + 1e-9 : angle < *to.need_cock_degree - 1e-9)
            return Notice::SafetyHammer;
    }
    // Taking the lever off safe is never refused.
    if (!to.is_safety || from.is_safety) return std::nullopt;
    // A lever that holds the slide open may go on over a slide drawn back to its notch.
    bool notch = host_.actions.selector.holdsSlideOpen() && slideAtLeverNotch();
    return safeRefusal(sel.denyCockedFull, sel.denyCockedHalf, sel.denyBoltReady && !notch);
}

bool GunMechanism::slideAtLeverNotch() const {
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    return t && travel_ > 0 && travel_ >= t->stop_x - t->start_x - 1e-9;
}

bool GunMechanism::leverHoldsSlide() const {
    return leverInNotch_ && host_.actions.selector.onSafe();
}

void GunMechanism::leverMoved(const SelectorPosition& to) {
    if (!host_.actions.selector.holdsSlideOpen()) return;
    if (to.is_safety && slideAtLeverNotch()) {
        leverInNotch_ = true;
        // A slide standing there on its own is held by the lever now; one in the hand is held
        // once the hand lets it go.
        if (motion_ != BoltMotion::Hand && host_.gunStatus.get("bolt").text() != "held") holdOpen();
        return;
    }
    if (to.is_safety || !leverInNotch_) return;
    // Off safe, the lever leaves the notch and the slide runs home (unless the hand holds it).
    leverInNotch_ = false;
    if (host_.gunStatus.get("bolt").text() == "held") {
        setBoltState("open");
        motion_ = BoltMotion::Returning;
        play("slide_push1");
    }
}

std::optional<Notice> GunMechanism::safeRefusal(bool denyCockedFull, bool denyCockedHalf,
                                                bool denyBoltReady) const {
    const std::string hammer = host_.gunStatus.get("hammer").text();
    // A double-action-only lockwork is never cocked: its hammer (or striker) at rest is where a
    // safe that holds only a cocked one finds it, so that refusal never applies there.
    const bool needsCocked = denyCockedFull && !actionOnly();
    if ((needsCocked && hammer != "cocked") || (denyCockedHalf && hammer == "half"))
        return Notice::SafetyHammer;
    if (denyBoltReady && travel_ > 0) return Notice::SafetyBoltOpen;
    return std::nullopt;
}

void GunMechanism::turnLever(int no) {
    auto* lever = host_.parts.get("selector");
    const Selector* sel = recordOf<Selector>(lever);
    if (!sel || no < 1 || no > int(sel->positions.size())) return;
    const SelectorPosition& to = sel->positions[size_t(no - 1)];
    const PartRecord* rec = findRecord(lever);
    if (rec && rec->type == std::optional<std::string>("slide") && to.x)
        lever->x = *to.x;
    else
        lever->rotation = to.degree;
    host_.setGunStatus("selectedNo", no);
    // Safe first, then the hammer comes down onto the pin the safe holds.
    host_.actions.selector.set_status();
    play("gun_click2");
    decockHammer(to);
    leverMoved(to);
}

namespace {

// A rear sight drawn as a drum of frames, whatever part is fitted.
engine::Sprite* drumSight(Host& host) {
    auto* sight = host.parts.get("rearsight");
    const PartRecord* rec = findRecord(sight);
    if (!rec || rec->type != std::optional<std::string>("an94sprite")) return nullptr;
    return dynamic_cast<engine::Sprite*>(sight);
}

}  // namespace

void GunMechanism::syncDrumSight() {
    engine::Sprite* drum = drumSight(host_);
    if (drum && host_.gunStatus.get("rearSightNo").integer(0) != drum->frame())
        host_.setGunStatus("rearSightNo", drum->frame());
}

bool GunMechanism::touchRearSight(const engine::TouchEvent& e) {
    if (engine::Sprite* drum = drumSight(host_)) {
        // Each tap turns the drum on a frame, round from the last to the first.
        if (e.phase != engine::TouchPhase::Ended) return true;
        if (drum->isPlaying()) drum->pause();
        drum->setFrame(drum->frame() % drum->length() + 1);
        syncDrumSight();
        play("gun_click2");
        return true;
    }
    auto* sight = host_.parts.get("rearsight");
    RearSightSteps* s = recordOf<RearSightSteps>(sight);
    using P = engine::TouchPhase;
    const PartRecord* rec = findRecord(sight);
    if (s && rec && rec->type == "slide_silent") {
        // Slid by the finger along the line between its two points and left where let go,
        // without a click: the drag counts only along that line.
        const double dx = s->end_x - s->start_x, dy = s->end_y.value_or(s->start_y) - s->start_y;
        const double length2 = dx * dx + dy * dy;
        if (length2 <= 0) return true;
        if (e.phase == P::Began) {
            grabX_ = e.x;
            grabY_ = e.y;
            grabTravel_ = ((sight->x - s->start_x) * dx + (sight->y - s->start_y) * dy) / length2;
            return true;
        }
        const double along = std::clamp(
            grabTravel_ + ((e.x - grabX_) * dx + (e.y - grabY_) * dy) / length2, 0.0, 1.0);
        sight->x = s->start_x + along * dx;
        sight->y = s->start_y + along * dy;
        const double share = std::round(along * 100) / 100;
        if (host_.gunStatus.get("rearSightShare").number(-1) != share)
            host_.setGunStatus("rearSightShare", share);
        return true;
    }
    if (!s || s->x_step < 1) return true;
    if (e.phase == P::Began) {
        grabX_ = e.x;
        grabTravel_ = s->position;
        return true;
    }
    // Dragging towards the muzzle raises the range a step per step's width.
    double steps = s->x_width > 0 ? (grabX_ - e.x) / std::max(2.0, s->x_width * 2) : 0;
    int position = std::clamp(int(std::lround(grabTravel_ + steps)), 1, s->x_step);
    if (e.phase == P::Ended && std::abs(e.x - grabX_) < 2) position = position % s->x_step + 1;
    if (position == s->position) return true;
    s->position = position;
    sight->x = s->start_x - (position - 1) * s->x_width;
    double lift = size_t(position - 1) < s->y_offset_array.size()
                      ? s->y_offset_array[size_t(position - 1)]
                      : 0;
    sight->y = s->start_y + lift;
    sight->rotation = (position - 1) * s->rotate_step;
    play("gun_click2");
    return true;
}

bool GunMechanism::touchAccessory(const engine::TouchEvent& e, engine::DisplayObject* part) {
    if (e.phase != engine::TouchPhase::Ended) return true;
    const AccessoryImage* acc = recordOf<AccessoryImage>(part);
    if (!acc) return true;
    int n = acc->accessory_no;
    const SlotRecord* slot = recordOf<SlotRecord>(host_.mountGroup.at(size_t(n)).get());
    std::string family = slot && slot->family ? *slot->family : "";
    std::string base = "accessory" + std::to_string(n);
    std::string key = base + "_on";
    bool on = !host_.gunStatus.get(key).isTrue();
    if (family == "light" || family == "laser") {
        auto* group = host_.mountGroup[size_t(n)].get();
        for (const char* suffix : {"_flash", "_laser"})
            if (auto* beam = host_.parts.get(base + suffix)) {
                beam->x = group->x;
                beam->y = group->y;
                beam->isVisible = on && (family == "light" || std::string(suffix) == "_laser");
            }
        play("gun_click2");
    } else if (auto leg = legPieceOf(family)) {
        // Unfolded, the legs stand at their full length below the clamp.
        if (auto* legs = host_.parts.get(base + *leg)) legs->yScale = on ? 2.0 : 1.0;
        play(on ? "bipod_open" : "bipod_close");
    } else if (auto* handle = dynamic_cast<engine::Sprite*>(host_.parts.get(base));
               handle && family == "spritehandle") {
        // The handle swings out through its frames, the next tap back; tapped on its way, it
        // turns round.
        on = host_.actions.frames.target(*handle).value_or(handle->frame()) == 1;
        host_.actions.frames.send(*handle, on ? handle->length() : 1,
                                  kSpriteHandleMs / std::max(1, handle->length()));
        play("cockhandle");
    } else if (auto* knob = host_.parts.get(base + "_knob"); knob && family == "rearsight") {
        // The sight's knob is turned a quarter towards the muzzle as it goes from its start
        // point to its end point, the next tap back.
        if (const AccessoryKnob* k = recordOf<AccessoryKnob>(knob)) {
            constexpr double kKnobTurn = -90;
            on = std::hypot(knob->x - k->start_x, knob->y - k->start_y) < 1e-6;
            knob->x = on ? k->end_x : k->start_x;
            knob->y = on ? k->end_y : k->start_y;
            knob->rotation = on ? kKnobTurn : 0;
            play("gun_click2");
        }
    } else if (family == "gl" && host_.parts.has("gl_ammo")) {
        // The launcher sends its round forward under physics.
        auto& g = *host_.glAmmoGroup;
        auto* group = host_.mountGroup[size_t(n)].get();
        g.x = group->x;
        g.y = group->y;
        g.isVisible = true;
        if (auto* body = host_.engine.physics.bodyOf(&g)) {
            body->setActive(true);
            body->setAwake(true);
            body->setLinearVelocity(-900, -250);
        }
        play("fire");
        on = false;
    }
    host_.setGunStatus(key, on);
    return true;
}

bool GunMechanism::touchHint(const engine::TouchEvent& e, const std::string& category) {
    // A part that only shows its hint never keeps the touch: a lever drawn beneath it (the
    // trigger inside the grip's outline) still gets it.
    if (e.phase == engine::TouchPhase::Began) host_.gunStatus.publish("hint", Value(category));
    return false;
}

}  // namespace host
