/*
 * Keeps the plate's frame in step with `boltX`: the subscription made in start() redraws it on a
 * change, and update() draws a plate that drawn_ does not name yet. Both go through show(), which
 * takes the frame from frameFor().
 */
#include "host/actions/dust_plate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sprite.hpp"
#include "host/host.hpp"

namespace host {

int DustPlateAction::frameFor(const BoltTravel& t, double boltX, int frames) {
    const double openAt = t.extract_x > t.start_x ? t.extract_x - t.start_x : t.end_x - t.start_x;
    // A stroke of no length gives 0 or 1 instead of dividing by zero.
    const double share = openAt > 0 ? std::clamp(boltX / openAt, 0.0, 1.0) : (boltX > 0 ? 1 : 0);
    return 1 + int(std::lround(share * (std::max(1, frames) - 1)));
}

void DustPlateAction::start() {
    drawn_.reset();
    host_.gunStatus.subscribe("dustplate.bolt", [this](const std::string& key, const Value& v) {
        if (key == "boltX") show(v.number(0));
    });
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
    // Noted only once plate and bolt record are both found, so a plate that came before its bolt
    // is tried again at the next update().
    drawn_ = plate->weak_from_this();
    if (plate->isPlaying()) plate->pause();
    const int frame = frameFor(*t, boltX, plate->length());
    if (plate->frame() != frame) plate->setFrame(frame);
    if (host_.gunStatus.get("dustPlateFrame").number() != frame)
        host_.setGunStatus("dustPlateFrame", frame);
}

}  // namespace host
