// The ejector rod: its stroke throws the chambers' rounds and cases out under physics; the
// thrown images come back to their chambers once they have landed.
#include <algorithm>
#include <cmath>

#include "engine/physics.hpp"
#include "engine/sprite.hpp"
#include "engine/stage.hpp"
#include "host/actions/revolver/core.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace host {

namespace {

constexpr double kEjectorTapDistance = 2;
constexpr double kTapStrokeMs = 150;
constexpr double kReturnMs = 120;  // the rod's spring, from the end of its stroke home
// A thrown round lies on the floor this long, and flies at most this long.
constexpr double kRestMs = 1500;
constexpr double kFlightMs = 8000;

}  // namespace

void RevolverMechanism::placeRod() {
    auto* rod = partNamed("ejectrod");
    const EjectorRod* r = recordOn<EjectorRod>("ejectrod");
    if (!rod || !r) return;
    rod->x = r->start_x + (r->end_x - r->start_x) * rodK_;
    rod->y = r->close_y + (r->open_y - r->close_y) * swingT_;
    rod->rotation = r->eject_degree * rodK_;
    if (auto* strip = partNamed("ejectrod_touch")) {
        strip->x = rod->x + r->touch_offset_x;
        strip->y = rod->y;
    }
}

bool RevolverMechanism::touchRod(const engine::TouchEvent& e) {
    const EjectorRod* r = recordOn<EjectorRod>("ejectrod");
    if (!r || loaderAtCylinder() || spinMs_ > 0) return true;
    using P = engine::TouchPhase;
    double travel = std::max(1.0, r->end_x - r->start_x);
    double dx = e.x - e.xStart;
    if (e.phase == P::Began) {
        rodHeld_ = true;
        return true;
    }
    if (e.phase == P::Moved) {
        double k = std::clamp(dx / travel, 0.0, 1.0);
        if (rodK_ <= 0 && k > 0) play("ejectrod_push");
        rodK_ = k;
    } else {
        rodHeld_ = false;
        if (e.phase == P::Ended && std::abs(dx) < kEjectorTapDistance) {
            if (rodK_ <= 0) play("ejectrod_push");
            rodTapMs_ = kTapStrokeMs;
        }
    }
    return true;
}

// With the cylinder closed in the frame the rod's head lies against the frame and pushes no
// star: the finger is on the rod, which moves nothing and says how the cylinder comes out.
bool RevolverMechanism::touchClosedRod(const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Ended) host_.notice(Notice::CylinderClosed);
    return true;
}

void RevolverMechanism::updateRod(double dtMs) {
    // A push that reached the end throws out before the spring takes the rod back, even where
    // the finger lifted there before this frame.
    auto throwAtEnd = [this] {
        if (rodK_ < 1 || thrown_) return;
        thrown_ = true;
        throwOut();
    };
    throwAtEnd();
    if (rodTapMs_ > 0) {
        rodTapMs_ -= dtMs;
        rodK_ = 1;
    } else if (!rodHeld_ && rodK_ > 0) {
        rodK_ = std::max(0.0, rodK_ - dtMs / kReturnMs);
        if (rodK_ <= 0) {
            play("ejectrod_pull");
            thrown_ = false;
        }
    }
    throwAtEnd();
    if (rodK_ > 0 || rodHeld_) placeRod();
}

void RevolverMechanism::throwOut() {
    const Cylinder* c = recordOn<Cylinder>("cylinder");
    std::uniform_real_distribution<double> u(0, 1);
    auto between = [&](double a, double b) { return a + (b - a) * u(rng_); };
    int wholeRounds = 0;
    bool any = false;
    for (int i = 1; i <= chambers(); ++i) {
        ChamberRecord& chamber = host_.cylinderStatus[size_t(i - 1)];
        if (chamber.ammo_status == ChamberRecord::Empty) continue;
        any = true;
        bool live = chamber.ammo_status == ChamberRecord::Loaded;
        if (live) ++wholeRounds;
        chamber.ammo_status = ChamberRecord::Empty;
        auto* img = host_.parts.item("magazine_ammo", size_t(i));
        if (!img || !c) continue;
        engine::Point at = chamberPlace(i);
        // It leaves the chamber where the chamber is drawn, and falls as it is placed.
        engine::Point shift{0, 0};
        if (auto* image = dynamic_cast<engine::Image*>(img)) {
            if (const auto& held = image->heldShift(); held && img->parent()) {
                const engine::Transform up = img->parent()->localTransform();
                const engine::Transform turn{up.a, up.b, up.c, up.d, 0, 0};
                shift = turn.inverse().apply(*held);
            }
            image->setHeldShift(std::nullopt);
        }
        img->x = at.x + c->ejectammo_slide_x + shift.x;
        img->y = at.y + shift.y;
        img->rotation = 0;
        img->isVisible = true;
        if (auto* s = dynamic_cast<engine::Sprite*>(img)) s->setFrame(live ? 1 : 2);
        if (auto* body = host_.engine.physics.bodyOf(img)) {
            body->setActive(true);
            body->setAwake(true);
            // Out rearwards off the rod, tossed up a little, turning.
            body->setLinearVelocity(
                between(c->ejectammo_force_start_x, c->ejectammo_force_end_x),
                between(c->ejectammo_rotate_start_y, c->ejectammo_rotate_end_y));
            body->setAngularVelocity(
                10 * between(c->ejectammo_rotate_start_x, c->ejectammo_rotate_end_x));
        }
        thrownRounds_.push_back({i});
    }
    if (!any) return;
    // The rounds reach the floor as they leave the cylinder: one save holds both counts.
    host_.db.transaction([&] {
        host_.setGunStatus("ejectedRounds",
                           host_.gunStatus.get("ejectedRounds").integer() + wholeRounds);
        chambersChanged();
    });
    host_.gunStatus.publish("extracted", Value(wholeRounds));
}

void RevolverMechanism::recycleThrown(double dtMs) {
    if (thrownRounds_.empty()) return;
    double bottom = host_.engine.stage.contentHeight() + 100;
    double right = host_.engine.stage.contentWidth() + 200;
    bool landed = false;
    for (auto it = thrownRounds_.begin(); it != thrownRounds_.end();) {
        auto* img = host_.parts.item("magazine_ammo", size_t(it->chamber));
        it->ageMs += dtMs;
        auto* body = img ? host_.engine.physics.bodyOf(img) : nullptr;
        bool gone = !img;
        if (img) {
            engine::Point at = img->parent() ? img->parent()->localToContent({img->x, img->y})
                                             : engine::Point{img->x, img->y};
            gone = at.y > bottom || at.x < -200 || at.x > right;
        }
        if (body && body->isAtRest()) it->restMs += dtMs;
        if (gone || it->restMs > kRestMs || it->ageMs > kFlightMs) {
            if (img) img->isVisible = false;
            if (body) {
                body->setAwake(false);
                body->setActive(false);
            }
            it = thrownRounds_.erase(it);
            landed = true;
        } else {
            ++it;
        }
    }
    if (landed) moveCylinderAmmo();
}

void RevolverMechanism::recallThrown() {
    for (const Thrown& t : thrownRounds_) {
        auto* img = host_.parts.item("magazine_ammo", size_t(t.chamber));
        if (!img) continue;
        img->isVisible = false;
        if (auto* body = host_.engine.physics.bodyOf(img)) {
            body->setAwake(false);
            body->setActive(false);
        }
    }
    thrownRounds_.clear();
}

}  // namespace host
