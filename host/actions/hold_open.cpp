// The slide stop and the hold-open: an empty magazine lifts the stop into the slide's path, the
// thumb presses it down to let the slide run home, or raises it to lock a drawn slide open. A
// stop drawn as a sprite shows all this by its frames instead of turning, and a stop pushed
// along y by its heights. A gun may have a second stop (`boltstop2`) on the same action; the
// one touched is worked. A gun without a hold-open (`is_no_boltstop`) never holds the bolt,
// whatever its lever shows.
#include <algorithm>
#include <array>

#include "engine/shapes.hpp"
#include "engine/sprite.hpp"
#include "host/actions/gun_mechanism.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// The bolt stops a gun may have: the stop, and a second one of a category of its own.
constexpr std::array<const char*, 2> kStops = {"boltstop", "boltstop2"};

// A stop pushed along y between its heights ("pushup", "pushdown"; either way round).
bool slidesAlongY(const PartRecord* prec, const BoltStop* rec) {
    return prec && rec && rec->end_y &&
           (prec->type == std::optional<std::string>("pushup") ||
            prec->type == std::optional<std::string>("pushdown"));
}

}  // namespace

bool GunMechanism::touchBoltStop(const engine::TouchEvent& e, engine::DisplayObject* touched) {
    engine::DisplayObject* part = touched ? touched : host_.parts.get("boltstop");
    const BoltStop* rec = recordOf<BoltStop>(part);
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    const PartRecord* prec = findRecord(part);
    const bool pressed =
        e.phase == engine::TouchPhase::Began || e.phase == engine::TouchPhase::Moved;
    // The stop under the thumb, until the thumb lifts.
    if (pressed && part)
        thumbStop_ = part->weak_from_this();
    else if (!pressed)
        thumbStop_.reset();
    if (slidesAlongY(prec, rec)) {
        // Pushed under the thumb to its end and sprung back home when let go; on a gun without
        // a hold-open it holds nothing.
        part->y = pressed ? *rec->end_y : rec->start_y.value_or(part->y);
        if (e.phase == engine::TouchPhase::Began) play("gun_click2");
        if (rec->is_no_boltstop) return true;
    }
    if (rec && rec->is_no_boltstop) {
        // A rifle without a hold-open lever has only a stand-in here: the touch is for the part
        // beside it (the stand-in answers a finger-sized area like every touchable part).
        if (dynamic_cast<engine::Rect*>(part)) return false;
        // A lever the user sees on a gun without a hold-open (a belt-fed gun's): it turns to its
        // end angle under the thumb and springs back when let go, holding nothing.
        part->rotation = pressed ? rec->end_degree : rec->start_degree;
        return true;
    }
    if (!rec || !t) return true;
    if (e.phase != engine::TouchPhase::Began) {
        if (e.phase != engine::TouchPhase::Moved) thumbOnStop_ = false;
        return true;
    }
    if (releaseHeldSlide()) return true;
    // Raised by the thumb under a slide the hand holds behind it, the stop catches the slide.
    if (t->is_manualy_holdopen && motion_ == BoltMotion::Hand && travel_ >= t->stop_x - t->start_x)
        stopRaised_ = true;
    else
        thumbOnStop_ = true;
    // Nothing held open to let go: the stop moves under the thumb and nothing else happens, and
    // the touch says so. A stop that also locks open a slide the hand holds back says nothing
    // while the hand is on the slide: it may yet draw the slide back to it.
    if (thumbOnStop_ && hasHoldOpen() && !(t->is_manualy_holdopen && motion_ == BoltMotion::Hand))
        host_.notice(Notice::ReleaseBoltClosed);
    return true;
}

bool GunMechanism::releaseHeldSlide() {
    if (host_.gunStatus.get("bolt").text() != "held") return false;
    // The safety lever in the slide's notch holds it whatever presses the stop.
    if (leverHoldsSlide()) {
        host_.notice(Notice::SafetyBlocksBolt);
        return true;
    }
    // The thumb holds the stop down while the slide runs past it.
    setBoltState("open");
    releasedByStop_ = true;
    motion_ = BoltMotion::Returning;
    play("slide_push1");
    return true;
}

bool GunMechanism::holdOpenCatches(double target) const {
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    if (!t) return false;
    // A stop behind the end of the stroke catches a bolt the hand drew to that end.
    double stop = std::min(t->stop_x, t->end_x) - t->start_x;
    // The safety lever's block in the slide's notch stops the slide there.
    if (leverHoldsSlide() && target < stop) return true;
    if (travel_ < stop || target >= stop) return false;
    if (stopRaised_) return true;
    if (releasedByStop_ || !hasHoldOpen()) return false;
    // An empty magazine's follower lifts the stop.
    return host_.gunStatus.get("isMagazineInserted").isTrue() && magazineRounds() == 0 && !feeding_;
}

void GunMechanism::holdOpen() {
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    setTravel(t->stop_x - t->start_x);
    setBoltState("held");
    play("gun_lock");
    motion_ = BoltMotion::Still;
    stopRaised_ = false;
}

void GunMechanism::updateHoldOpen() {
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    const BoltStop* first = recordOf<BoltStop>(host_.parts.get("boltstop"));
    if (!t || !first || first->is_no_boltstop) return;
    // The thumb's press lasts while the released slide runs home.
    if (motion_ != BoltMotion::Returning) releasedByStop_ = false;
    // Eased forward past the raised stop by the hand, the slide rides it back down.
    if (stopRaised_ && motion_ == BoltMotion::Hand && travel_ < t->stop_x - t->start_x)
        stopRaised_ = false;
    if (motion_ != BoltMotion::Hand && motion_ != BoltMotion::Returning) stopRaised_ = false;
    // The stop stands engaged while it holds the slide or is raised into its path.
    bool engaged = stopRaised_ || host_.gunStatus.get("bolt").text() == "held";
    const bool turnNow = engaged != stopEngaged_;
    stopEngaged_ = engaged;
    const engine::DisplayObject* thumbOn = thumbStop_.lock().get();
    for (const char* name : kStops) {
        engine::DisplayObject* stop = host_.parts.get(name);
        const BoltStop* rec = recordOf<BoltStop>(stop);
        if (!rec || rec->is_no_boltstop) continue;
        const bool underThumb = stop == thumbOn;
        if (slidesAlongY(findRecord(stop), rec)) {
            // Pushed to its end under the thumb, at its engaged height while it holds the bolt,
            // at rest otherwise.
            stop->y = underThumb ? *rec->end_y
                      : engaged  ? rec->enabled_y.value_or(rec->start_y.value_or(stop->y))
                                 : rec->start_y.value_or(stop->y);
        } else if (rec->is_sprite) {
            // Shown by its frames, at the angle it was built at: up while engaged or pushed by
            // a thumb with nothing to release, down otherwise.
            if (auto* sprite = dynamic_cast<engine::Sprite*>(stop)) {
                int frame = engaged || (thumbOnStop_ && underThumb)
                                ? rec->end_sprite_num.value_or(sprite->length())
                                : rec->start_sprite_num.value_or(1);
                if (sprite->isPlaying()) sprite->pause();
                if (sprite->sheetFrame() != frame) sprite->setFrame(frame);
            }
        } else if (turnNow) {
            stop->rotation = engaged ? rec->end_degree : rec->start_degree;
        }
    }
}

}  // namespace host
