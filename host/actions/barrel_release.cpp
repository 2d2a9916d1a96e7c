/*
 * Keeps one pressed flag, flipped by touches that begin while the barrel is seated, and carries it
 * into the isBarrelReleased status and the button's drawn scale. The button is looked up by part
 * name at each use, so one built anew is picked up by the next show(). holdsBarrel reads the same
 * flag first, then the handle.
 */
#include "host/actions/barrel_release.hpp"

#include "host/host.hpp"

namespace host {

bool BarrelReleaseAction::isRelease(const engine::DisplayObject* part) {
    const PartRecord* rec = findRecord(part);
    return rec && (rec->as<BarrelRelease>() || rec->id == "gm6_barrelrelease");
}

bool BarrelReleaseAction::present() const {
    return isRelease(host_.parts.get(part_));
}

bool BarrelReleaseAction::under(double x, double y) const {
    const engine::DisplayObject* button = host_.parts.get(part_);
    if (!button || !button->isShown() || !isRelease(button)) return false;
    return button->contentBounds().contains({x, y});
}

bool BarrelReleaseAction::needsHandleUp() const {
    // A release known by its id alone has no such record, so it never asks for the handle.
    const BarrelRelease* r = recordOf<BarrelRelease>(host_.parts.get(part_));
    return r && r->is_handle_vertical;
}

namespace {

// A button pressed in shows this much of its size.
constexpr double kPressedInScale = 0.75;

}  // namespace

void BarrelReleaseAction::setPressed(bool in) {
    pressed_ = in;
    // An unset status also reads as not true, so has() makes sure a first false is written.
    if (host_.gunStatus.get("isBarrelReleased").isTrue() != in ||
        !host_.gunStatus.has("isBarrelReleased"))
        host_.setGunStatus("isBarrelReleased", in);
    show();
}

void BarrelReleaseAction::show() {
    engine::DisplayObject* button = host_.parts.get(part_);
    if (!isRelease(button)) button = nullptr;
    // The old button gets its scale back before the fields are overwritten for a new one.
    if (auto drawn = shownIn_.lock(); drawn && (drawn.get() != button || !pressed_)) {
        drawn->xScale = outXScale_;
        drawn->yScale = outYScale_;
        shownIn_.reset();
    }
    // A button already drawn in stops here; shrinking it twice would give 0.5625 of its size.
    if (!pressed_ || !button || shownIn_.lock()) return;
    outXScale_ = button->xScale;
    outYScale_ = button->yScale;
    button->xScale *= kPressedInScale;
    button->yScale *= kPressedInScale;
    shownIn_ = button->weak_from_this();
}

std::optional<Notice> BarrelReleaseAction::holdsBarrel(bool handleUp) const {
    if (!pressed_) return Notice::BarrelLocked;
    if (needsHandleUp() && !handleUp) return Notice::HandleDown;
    return std::nullopt;
}

bool BarrelReleaseAction::touch(const engine::TouchEvent& e, bool seated) {
    if (e.phase != engine::TouchPhase::Began) return true;
    // Off its seat the barrel is in the hand: the button has nothing to hold or free.
    if (!seated) {
        host_.notice(Notice::NoBarrel);
        return true;
    }
    setPressed(!pressed_);
    host_.sound.play("gun_click2");
    return true;
}

}  // namespace host
