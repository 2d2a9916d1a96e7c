// The cylinder on its crane: swinging out and in, spinning while out, and the chambers' round
// images at their places; with the calls the build and the restack make of the cylinder.
#include <algorithm>
#include <cmath>

#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "engine/touch.hpp"
#include "host/actions/revolver/core.hpp"
#include "host/actions/travel_math.hpp"
#include "host/host.hpp"
#include "host/stand_ins/crane_seat.hpp"

namespace host {

namespace {

constexpr double kSwingMs = 200;
constexpr double kSpinMsPerChamber = 100;
// A drag on the open cylinder shorter than this is a tap.
constexpr double kCylinderTapDistance = 10;
constexpr double kSpinDragPerChamber = 15;

void playSequence(engine::DisplayObject* o, const std::string& name) {
    if (auto* s = dynamic_cast<engine::Sprite*>(o)) {
        s->setSequence(name);
        s->play();
    }
}

void showFrame(engine::DisplayObject* o, const std::string& sequence, int frame) {
    if (auto* s = dynamic_cast<engine::Sprite*>(o)) {
        s->pause();
        if (s->sequence() != sequence) s->setSequence(sequence);
        s->setFrame(frame);
    }
}

}  // namespace

void RevolverMechanism::setSwing(Swing s) {
    swing_ = s;
    static const char* const names[] = {"closed", "opening", "open", "closing"};
    host_.setGunStatus("cylinder", names[int(s)]);
}

// ---- places ----

engine::Point RevolverMechanism::loaderHome() const {
    return loaderHome_;
}

engine::Point RevolverMechanism::loaderSeat() const {
    const PartRecord* rec = findRecord(host_.magazineGroup.get());
    const SpeedloaderPath* path = rec ? rec->as<SpeedloaderPath>() : nullptr;
    engine::Point home = loaderHome();
    if (!path) return home;
    return {home.x + path->loader_offset_x, home.y + path->loader_offset_y};
}

engine::Point RevolverMechanism::chamberPlace(int chamber) const {
    engine::Point seat = loaderSeat();
    const Speedloader* loader = recordOn<Speedloader>("magazine");
    int n = chambers();
    if (!loader || loader->ammo_places.empty() || n <= 0) return seat;
    // The chamber under the hammer takes the loader's first place; the others follow round.
    size_t place = size_t(((chamber - chamberNo()) % n + n) % n);
    if (place >= loader->ammo_places.size()) return seat;
    const ChamberPlace& p = loader->ammo_places[place];
    return {seat.x + p.offset_x, seat.y + p.offset_y};
}

// ---- the assembly ----

namespace {

// Draws `o` shifted by `by` (in the coordinates of the group holding `o`), its box where it is;
// none for no shift.
void drawShifted(engine::DisplayObject* o, engine::Point by) {
    auto* image = dynamic_cast<engine::Image*>(o);
    if (!image || !o->parent()) return;
    if (by.x == 0 && by.y == 0) {
        image->setHeldShift(std::nullopt);
        return;
    }
    // A held shift is given in the units of the holder's holder.
    const engine::Transform up = o->parent()->localTransform();
    image->setHeldShift(engine::Point{up.a * by.x + up.c * by.y, up.b * by.x + up.d * by.y});
}

}  // namespace

void RevolverMechanism::drawSwung() {
    const Cylinder* c = recordOn<Cylinder>("cylinder");
    engine::DisplayObject* cylinder = partNamed("cylinder");
    if (!c || !cylinder || !cylinder->parent()) return;
    const double back = swungCylinderDrawnBack(c->close_y, c->open_y,
                                               cylinder->boundsIn(cylinder->parent()).height());
    const engine::Point by{0, -back * swingT_};
    std::vector<engine::DisplayObject*> pieces = withLayers("cylinder");
    for (const char* name : {"ejectrod", "magazine", "magazine_shadow"})
        if (engine::DisplayObject* o = partNamed(name)) pieces.push_back(o);
    // The rounds in the chambers, and those the speedloader brings; one in the air falls from
    // where it was drawn.
    const auto& rounds = host_.parts.list("magazine_ammo");
    for (size_t k = 0; k < rounds.size(); ++k) {
        const int chamber = int(k) + 1;
        if (std::none_of(thrownRounds_.begin(), thrownRounds_.end(),
                         [&](const Thrown& t) { return t.chamber == chamber; }))
            pieces.push_back(rounds[k].get());
    }
    for (engine::DisplayObject* o : pieces) {
        drawShifted(o, by);
        // Drawn off its box, the piece is what the finger is on there, not a box beneath it.
        o->drawnOffBoxHidesBeneath = by.y != 0;
    }
    // The rod's drawing takes the rod's touches wherever it is seen, closed in the frame as well
    // as swung out away from its strip. Closed, the parts drawn beneath it keep their boxes and
    // areas; swung out, it is what the finger is on over the boxes beneath it, the crane's among
    // them, as the cylinder drawn there is.
    if (auto* rod = partNamed("ejectrod")) {
        rod->touchedAt = host_.parts.ptr("ejectrod_touch");
        rod->touchedAtKeepsBeneath = by.y == 0;
    }
    // The crane's box is coarser than the yoke it draws, and the rod lies behind it: where the
    // rod swung out is seen within that box and the crane's own drawing is not there, the crane
    // gives the finger to the rod.
    if (auto* crane = partNamed("crane"))
        crane->answersAt = [&parts = host_.parts](engine::Point p) {
            const engine::DisplayObject* rod = parts.get("ejectrod");
            if (!rod || rod->touchedAtKeepsBeneath || !engine::coversPoint(*rod, p)) return true;
            std::vector<engine::DisplayObject*> drawn = parts.layersOf("crane");
            drawn.push_back(parts.get("crane"));
            return std::any_of(drawn.begin(), drawn.end(), [p](const engine::DisplayObject* o) {
                return o && engine::coversPoint(*o, p);
            });
        };
}

void RevolverMechanism::placeAssembly() {
    if (const Cylinder* c = recordOn<Cylinder>("cylinder"))
        for (auto* o : withLayers("cylinder")) o->y = lerp(c->close_y, c->open_y, swingT_);
    placeRod();
    drawSwung();
    // The barrel's lock pin, where it works, rides back while the cylinder is out.
    auto* pin = partNamed("lockpin");
    const PinTravel* travel = recordOn<PinTravel>("lockpin");
    if (pin && travel && host_.gunStatus.get("isCylinderLockPinActive").isTrue()) {
        if (swingT_ > 0 && !lockPinRest_) lockPinRest_ = pin->x;
        if (lockPinRest_) pin->x = *lockPinRest_ + (travel->end_x - travel->start_x) * swingT_;
        if (swingT_ <= 0) lockPinRest_.reset();
    }
}

void RevolverMechanism::updateSwing(double dtMs) {
    if (swing_ == Swing::Opening) {
        swingT_ = std::min(1.0, swingT_ + dtMs / kSwingMs);
        placeAssembly();
        if (swingT_ >= 1) {
            setSwing(Swing::Open);
            moveCylinderAmmo();
        }
    } else if (swing_ == Swing::Closing) {
        swingT_ = std::max(0.0, swingT_ - dtMs / kSwingMs);
        placeAssembly();
        if (swingT_ <= 0) {
            setSwing(Swing::Closed);
            play("cylinder_lock");
            // A latch still standing off its start is pushed home by the closing cylinder.
            if (!latchHeld_) {
                latchK_ = 0;
                knocking_ = false;
                knockInMs_ = -1;
                placeLatch();
            }
        }
    }
}

void RevolverMechanism::swingOut() {
    setSwing(Swing::Opening);
    for (auto* o : withLayers("crane")) playSequence(o, "open");
    play("cylinder_open");
}

std::optional<bool> RevolverMechanism::touchCrane(const engine::TouchEvent& e) {
    if (swing_ == Swing::Closed) return std::nullopt;
    if (e.phase != engine::TouchPhase::Began) return true;
    bool busy = loaderAtCylinder() || rodK_ > 0 || rodHeld_ || spinMs_ > 0;
    if (swing_ != Swing::Open || busy) return true;
    setSwing(Swing::Closing);
    moveCylinderAmmo();  // the rounds go into the frame with the cylinder
    for (auto* o : withLayers("crane")) playSequence(o, "close");
    play("cylinder_close");
    return true;
}

// ---- turning ----

void RevolverMechanism::turnFrames(double k) {
    int frame = 1 + int(std::lround(19 * std::clamp(k, 0.0, 1.0)));
    for (auto* o : withLayers("cylinder")) showFrame(o, "rotate", frame);
    showFrame(partNamed("ejectrod"), "rotate", frame);
}

std::optional<bool> RevolverMechanism::touchCylinder(const engine::TouchEvent& e) {
    if (swing_ == Swing::Closed) return std::nullopt;
    if (swing_ != Swing::Open || e.phase != engine::TouchPhase::Ended) return true;
    if (loaderAtCylinder() || rodK_ > 0 || rodHeld_ || spinMs_ > 0) return true;
    double dx = e.x - e.xStart, dy = e.y - e.yStart;
    double dist = std::hypot(dx, dy);
    if (dist < kCylinderTapDistance) {
        bringSpeedloader();
        return true;
    }
    int n = std::max(1, chambers());
    int steps = std::clamp(int(std::lround(dist / kSpinDragPerChamber)), 1, 3 * n);
    spinSteps_ = dy >= 0 ? steps : -steps;
    spinMs_ = kSpinMsPerChamber * steps;
    const char* sequence = spinSteps_ > 0 ? "rotate_auto" : "rotate_reverse_auto";
    for (auto* o : withLayers("cylinder")) playSequence(o, sequence);
    playSequence(partNamed("ejectrod"), sequence);
    moveCylinderAmmo();  // the rounds turn with it, out of sight until it stops
    return true;
}

void RevolverMechanism::updateSpin(double dtMs) {
    if (spinMs_ <= 0) return;
    spinMs_ -= dtMs;
    if (spinMs_ > 0) return;
    spinMs_ = 0;
    setChamberNo(chamberNo() + spinSteps_);
    spinSteps_ = 0;
    turnFrames(0);
    moveCylinderAmmo();
}

// ---- round images ----

void RevolverMechanism::moveCylinderAmmo() {
    const auto& images = host_.parts.list("magazine_ammo");
    bool shown = swing_ == Swing::Open && spinMs_ <= 0;
    for (size_t k = 0; k < images.size(); ++k) {
        int chamber = int(k) + 1;
        bool thrown = std::any_of(thrownRounds_.begin(), thrownRounds_.end(),
                                  [&](const Thrown& t) { return t.chamber == chamber; });
        bool riding = std::find(loaderChambers_.begin(), loaderChambers_.end(), chamber) !=
                      loaderChambers_.end();
        if (thrown || riding) continue;
        auto& img = *images[k];
        int status = chamber <= chambers() ? host_.cylinderStatus[k].ammo_status : 0;
        engine::Point at = chamberPlace(chamber);
        img.x = at.x;
        img.y = at.y;
        img.rotation = 0;
        img.isVisible = shown && status != ChamberRecord::Empty;
        showFrame(&img, "default", status == ChamberRecord::Spent ? 2 : 1);
    }
    drawSwung();
}

void RevolverMechanism::changeAmmoPlace(bool, std::optional<bool>) {
    // Every chamber's image is set from its record, whatever the gun's choice of how.
    moveCylinderAmmo();
}

void RevolverMechanism::eachPose(const std::function<void()>& measure) {
    // Every piece of the assembly stands where swingT_ puts it, so setting it back puts them
    // back.
    const double swing = swingT_;
    for (double at : {0.0, 1.0}) {
        swingT_ = at;
        placeAssembly();
        measure();
    }
    swingT_ = swing;
    placeAssembly();
}

void RevolverMechanism::resetCylinder() {
    if (auto* loader = partNamed("magazine")) {
        loaderHome_ = {loader->x, loader->y};
        loader->isVisible = false;
    }
    setSwing(Swing::Closed);
    swingT_ = 0;
    spinMs_ = 0;
    rodK_ = 0;
    latchK_ = 0;
    loader_ = Loader::None;
    loaderChambers_.clear();
    for (auto* o : withLayers("crane")) showFrame(o, "open", 1);
    turnFrames(0);
    // The first turn brings chamber 1 under the hammer; a gun built as it was left (or given
    // the chamber) keeps the one that stood there.
    setChamberNo(host_.gunStatus.has("chamberNo") ? chamberNo() : chambers());
    placeAssembly();
    placeLatch();
    chambersChanged();
}

void RevolverMechanism::updateLayer() {
    if (auto* loader = partNamed("magazine"); loader && loader_ == Loader::None)
        loaderHome_ = {loader->x, loader->y};
    for (const auto& img : host_.parts.list("magazine_ammo"))
        if (img->parent() == host_.magazineGroup.get()) img->toFront();
    if (auto* loader = partNamed("magazine"); loader && loader->parent()) loader->toFront();
    // Parts are built at rest with the cylinder closed: one rebuilt while the gun stands
    // otherwise joins the others. At rest the restack's own places stand.
    if (swingT_ > 0) placeAssembly();
    if (latchK_ > 0) placeLatch();
    moveCylinderAmmo();
    if (hammerBy() != HammerBy::Rest) placeLockwork();
}

}  // namespace host
