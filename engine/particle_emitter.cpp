#include "engine/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/group.hpp"
#include "engine/particles.hpp"
#include "engine/shapes.hpp"

namespace engine {

namespace {

constexpr double kDegrees = M_PI / 180.0;

// Moves one particle on by dtMs; false when it has died.
bool step(Particle& p, double dtMs, Point gravity) {
    const ParticleProperties& t = p.type->props;
    double s = dtMs / 1000.0;
    p.ageMs += dtMs;
    if (p.lifeMs > 0 && p.ageMs >= p.lifeMs) return false;

    p.vx += gravity.x * t.weight * s;
    p.vy += gravity.y * t.weight * s;
    if (t.drag > 0) {
        double keep = std::exp(-t.drag * s);
        p.vx *= keep;
        p.vy *= keep;
    }
    p.x += p.vx * s;
    p.y += p.vy * s;

    if (t.fadeOutSpeed != 0 && p.ageMs >= t.fadeOutDelay) {
        p.fadingIn = false;
        p.alpha -= std::abs(t.fadeOutSpeed) * s;
        if (p.alpha <= 0) return false;
    } else if (p.fadingIn) {
        p.alpha += t.fadeInSpeed * s;
        if (p.alpha >= p.peakAlpha) {
            p.alpha = p.peakAlpha;
            p.fadingIn = false;
        }
    }

    if (t.scaleInSpeed > 0 && t.scaleMax > 0) {
        if (p.scale < t.scaleMax) p.scale = std::min(t.scaleMax, p.scale + t.scaleInSpeed * s);
    } else {
        p.scale += t.scaleInSpeed * s;
    }
    if (p.scale <= 0) return false;

    if (t.autoOrientation) {
        if (p.vx != 0 || p.vy != 0)
            p.rotation = std::atan2(p.vy, p.vx) / kDegrees + t.rotationStart;
    } else {
        p.rotation += t.rotationChange * s;
    }
    return true;
}

}  // namespace

void Emitter::attach(const ParticleType* type, double rate, double durationMs, double delayMs) {
    auto same = std::find_if(attachments_.begin(), attachments_.end(),
                             [&](const Attachment& a) { return a.type == type; });
    Attachment& a = same != attachments_.end() ? *same : attachments_.emplace_back();
    a = Attachment{};
    a.type = type;
    a.rate = rate;
    a.durationMs = std::max(0.0, durationMs);
    a.delayMs = std::max(0.0, delayMs);
}

void Emitter::start(bool emitOnce) {
    if (!system_) return;
    for (auto& a : attachments_) {
        a.active = a.rate > 0;
        a.once = emitOnce;
        a.clockMs = -a.delayMs;
        a.emitted = 0;
    }
    // What is due at once (no delay) comes out now, not a frame later.
    Point g = gravityHere();
    for (auto& a : attachments_)
        if (a.active) runAttachment(a, 0, g);
}

void Emitter::stop() {
    for (auto& a : attachments_) a.active = false;
}

void Emitter::clearParticles() {
    particles_.clear();
}

bool Emitter::isEmitting() const {
    return std::any_of(attachments_.begin(), attachments_.end(),
                       [](const Attachment& a) { return a.active; });
}

void Emitter::detach() {
    stop();
    attachments_.clear();
    particles_.clear();
    system_ = nullptr;
}

Point Emitter::gravityHere() const {
    double g = system_ ? system_->gravity() : 0;
    if (!parent()) return {0, g};
    // Gravity pulls down the screen, so it turns against the groups' rotation.
    Transform inv = parent()->contentTransform().inverse();
    return {inv.c * g, inv.d * g};
}

void Emitter::advance(double dtMs) {
    if (dtMs <= 0 || !system_) return;
    Point g = gravityHere();
    size_t kept = 0;
    for (auto& p : particles_)
        if (step(p, dtMs, g)) particles_[kept++] = p;
    particles_.resize(kept);
    for (auto& a : attachments_) {
        if (!a.active) continue;
        a.clockMs += dtMs;
        runAttachment(a, dtMs, g);
    }
}

void Emitter::runAttachment(Attachment& a, double frameMs, Point gravity) {
    if (a.clockMs < 0) return;
    if (a.once) {
        double age = std::min(a.clockMs, frameMs);
        long n = std::lround(a.rate);
        for (long i = 0; i < n; ++i) emit(*a.type, age, gravity);
        a.active = false;
        return;
    }
    // Particle k of a pass is due k / rate seconds into it; each comes out aged by the
    // part of the frame since it was due, so a high rate makes a stream, not clumps.
    const double period = 1000.0 / a.rate;
    for (;;) {
        double due = double(a.emitted) * period;
        bool passDone = a.durationMs > 0 && due >= a.durationMs - 1e-9;
        if (passDone) {
            if (a.clockMs < a.durationMs) return;
            if (!loop) {
                a.active = false;
                return;
            }
            a.clockMs -= a.durationMs;
            a.emitted = 0;
            continue;
        }
        if (due > a.clockMs) return;
        emit(*a.type, a.clockMs - due, gravity);
        ++a.emitted;
    }
}

void Emitter::emit(const ParticleType& type, double ageMs, Point gravity) {
    if (system_->liveParticles() >= system_->maxParticles()) return;
    const ParticleProperties& t = type.props;
    ParticleSystem& sys = *system_;

    // The emitter's rotation and scale carry the particle's direction and speed into the
    // parent's coordinates.
    Transform turn = localTransform();
    double heading = (sys.jitter(t.directionVariation)) * kDegrees;
    double speed = t.velocityStart + sys.jitter(t.velocityVariation);
    double lx = std::cos(heading) * speed, ly = std::sin(heading) * speed;

    Particle p;
    p.type = &type;
    p.x = x;
    p.y = y;
    p.vx = turn.a * lx + turn.c * ly;
    p.vy = turn.b * lx + turn.d * ly;
    p.lifeMs = t.lifeTime;
    p.peakAlpha = std::clamp(t.alphaStart + sys.jitter(t.alphaVariation), 0.0, 1.0);
    p.fadingIn = t.fadeInSpeed > 0;
    p.alpha = p.fadingIn ? 0 : p.peakAlpha;
    p.scale = std::max(0.0, t.scaleStart + sys.jitter(t.scaleVariation));
    p.sizeFactor = std::sqrt(std::abs(turn.a * turn.d - turn.b * turn.c));
    p.rotation =
        t.rotationStart + sys.jitter(t.rotationVariation) + (t.useEmitterRotation ? rotation : 0);
    if (t.autoOrientation && (p.vx != 0 || p.vy != 0))
        p.rotation = std::atan2(p.vy, p.vx) / kDegrees + t.rotationStart;
    if (ageMs > 0 && !step(p, ageMs, gravity)) return;
    particles_.push_back(p);
}

void Emitter::draw(Canvas& canvas, const Transform& toPixels, double parentAlpha) const {
    double opacity = parentAlpha * alpha;
    Transform own = localTransform();
    // Particles live in the parent's coordinates: undo the emitter's own transform. A
    // collapsed emitter (scale 0) has no way back, and draws no particles.
    if (own.a * own.d - own.b * own.c != 0) {
        const Transform m = toPixels * own.inverse();
        Quad q;
        for (const Particle& p : particles_) {
            const ParticleType& t = *p.type;
            float a = float(t.props.colorStart.a * p.alpha * opacity);
            if (a <= 0) continue;
            double hw = t.width * p.scale * p.sizeFactor / 2;
            double hh = t.height * p.scale * p.sizeFactor / 2;
            double r = p.rotation * kDegrees;
            double cs = std::cos(r), sn = std::sin(r);
            // Half-axes of the particle, first in parent coordinates, then in pixels.
            double ux = cs * hw, uy = sn * hw, vx = -sn * hh, vy = cs * hh;
            Point u{m.a * ux + m.c * uy, m.b * ux + m.d * uy};
            Point v{m.a * vx + m.c * vy, m.b * vx + m.d * vy};
            Point c = m.apply(Point{p.x, p.y});
            q.corners = {
                Point{c.x - u.x - v.x, c.y - u.y - v.y}, Point{c.x + u.x - v.x, c.y + u.y - v.y},
                Point{c.x + u.x + v.x, c.y + u.y + v.y}, Point{c.x - u.x + v.x, c.y - u.y + v.y}};
            q.texture = t.texture.get();
            q.region = t.region;
            q.color = t.props.colorStart;
            q.color.a = a;
            q.blend = t.props.blendMode;
            canvas.drawQuad(q);
        }
    }
    if (showMarker) {
        // A square on the emitter and a bar along its direction.
        Quad spot = quadFor(Bounds{-6, -6, 6, 6}, toPixels);
        spot.color = {1, 0, 1, float(0.8 * opacity)};
        canvas.drawQuad(spot);
        Quad bar = quadFor(Bounds{0, -1.5, 40, 1.5}, toPixels);
        bar.color = spot.color;
        canvas.drawQuad(bar);
    }
}

}  // namespace engine
