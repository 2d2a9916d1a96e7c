/*
 * Draws the ejection port's plate at a frame worked out from `boltX`, and throws the dust cover
 * open once the bolt has run far enough. start() subscribes to the gun status, and from then on a
 * `boltX` change redraws the plate first and tests the cover second. update() only has work when
 * the plate is not the one drawn_ names. The cover's state is read from the frame it is heading
 * for, so taps and the bolt go by the same answer.
 */
#include "host/actions/dust_cover/dust_plate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sprite.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// The dust cover the gun carries: a sprite of type "open" with its record.
engine::Sprite* coverSprite(Host& host, engine::DisplayObject* part = nullptr) {
    if (!part) part = host.parts.get("dustcover");
    const PartRecord* rec = findRecord(part);
    if (!rec || !rec->as<DustCover>() || rec->type != "open") return nullptr;
    return dynamic_cast<engine::Sprite*>(part);
}

}  // namespace

int DustPlateAction::frameFor(const BoltTravel& t, double boltX, int frames) {
    const double openAt = t.extract_x > t.start_x ? t.extract_x - t.start_x : t.end_x - t.start_x;
    const double share = openAt > 0 ? std::clamp(boltX / openAt, 0.0, 1.0) : (boltX > 0 ? 1 : 0);
    // With start_x 10, extract_x 50 and 5 frames, boltX 20 gives share 0.5 and frame 3; rounding
    // already gives frame 5 at boltX 35.
    return 1 + int(std::lround(share * (std::max(1, frames) - 1)));
}

void DustPlateAction::start() {
    drawn_.reset();
    host_.gunStatus.subscribe("dustplate.bolt", [this](const std::string& key, const Value& v) {
        if (key != "boltX") return;
        show(v.number(0));
        coverOnBolt(v.number(0));
    });
    // A cover that slides open on the bolt is the switch action's (isSwitchOpen).
    if (coverSprite(host_)) host_.setGunStatus("isDustCoverOpen", false);
    update();
}

void DustPlateAction::update() {
    engine::DisplayObject* plate = host_.parts.get("dustplate");
    if (!plate || drawn_.lock().get() == plate) return;
    show(host_.gunStatus.get("boltX").number(0));
}

void DustPlateAction::show(double boltX) {
    auto* plate = dynamic_cast<engine::Sprite*>(host_.parts.get("dustplate"));
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    if (!plate || !t) return;
    drawn_ = plate->weak_from_this();
    if (plate->isPlaying()) plate->pause();
    const int frame = frameFor(*t, boltX, plate->length());
    if (plate->frame() != frame) plate->setFrame(frame);
    if (host_.gunStatus.get("dustPlateFrame").number() != frame)
        host_.setGunStatus("dustPlateFrame", frame);
}

bool DustPlateAction::coverOpen() const {
    engine::Sprite* cover = coverSprite(host_);
    if (!cover) return false;
    // During a swing the frame it was sent to decides, so a tap on a cover still opening shuts it.
    return host_.actions.frames.target(*cover).value_or(cover->frame()) > 1;
}

void DustPlateAction::sendCover(bool open) {
    engine::Sprite* cover = coverSprite(host_);
    // The bolt asks again at each step past the point; a cover already open must not restart its
    // swing or sound.
    if (!cover || open == coverOpen()) return;
    const DustCover* d = recordOf<DustCover>(cover);
    // Opened, it swings out through its frames; shut, it swings back only where is_revert
    // says so, and snaps home otherwise.
    const bool swings = open || (d && d->is_revert.value_or(false));
    host_.actions.frames.send(*cover, open ? cover->length() : 1, swings ? kCoverFrameMs : 0);
    host_.setGunStatus("isDustCoverOpen", open);
    host_.actions.mechanism.play("dustcover");
}

void DustPlateAction::coverOnBolt(double boltX) {
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    if (!t || !t->dustcover_x || !coverSprite(host_)) return;
    // dustcover_x is on start_x's scale while boltX counts from start_x: with 40 and 10 the cover
    // opens at boltX 30.
    if (boltX >= *t->dustcover_x - t->start_x) sendCover(true);
}

std::optional<bool> DustPlateAction::touchCover(const engine::TouchEvent& e,
                                                engine::DisplayObject* cover) {
    if (!coverSprite(host_, cover)) return std::nullopt;
    if (e.phase == engine::TouchPhase::Began) sendCover(!coverOpen());
    return true;
}

}  // namespace host
