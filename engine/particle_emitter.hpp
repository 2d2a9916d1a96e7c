// A named source of particles placed like any display object, which also draws them.
#pragma once

#include <vector>

#include "engine/display_object.hpp"
#include "engine/particle_type.hpp"

namespace engine {

class ParticleSystem;

// One particle, in the coordinates of its emitter's parent.
struct Particle {
    const ParticleType* type = nullptr;
    double x = 0, y = 0;
    double vx = 0, vy = 0;  // content units per second
    double ageMs = 0, lifeMs = 0;
    double alpha = 0, peakAlpha = 0;
    bool fadingIn = false;
    double scale = 1;
    double sizeFactor = 1;  // the emitter's scale when it emitted the particle
    double rotation = 0;
};

// Particles leave the emitter at its position and along its rotation (0 degrees points
// to +x of the parent, 90 to +y), scaled in size and speed by its scale. Once out they
// stay where they are in the parent's coordinates: moving the emitter afterwards does not
// drag them along. The emitter draws them itself, so its place among its siblings stacks
// them, and its alpha multiplies theirs. Particles emitted before the emitter moved to
// another group are drawn in the new group's coordinates.
class Emitter : public DisplayObject {
  public:
    // Draws a marker where the emitter is and which way it points.
    bool showMarker = false;
    // Starts an attached emission over again when its duration has run out.
    bool loop = false;

    // Restarts every attached type: after its delay each emits at its rate for its
    // duration, or, with emitOnce, one burst of round(rate) particles.
    void start(bool emitOnce = false);
    // Stops emitting; particles already out live on.
    void stop();
    void clearParticles();
    // True while any attached type is emitting or waiting out its delay.
    bool isEmitting() const;

    const std::vector<Particle>& particles() const { return particles_; }

    // Emitters take no room: their particles fly and an emitter is a point, and neither
    // may move the pivot of a group that anchors its children.
    Bounds localBounds() const override { return {}; }
    void draw(Canvas& canvas, const Transform& toPixels, double parentAlpha) const override;

  private:
    friend class ParticleSystem;
    struct Attachment {
        const ParticleType* type = nullptr;
        double rate = 0;        // particles per second
        double durationMs = 0;  // 0: until stopped
        double delayMs = 0;
        bool active = false;
        bool once = false;
        double clockMs = 0;  // since the emission began; negative while the delay runs
        long emitted = 0;    // in the current pass
    };

    explicit Emitter(ParticleSystem& system) : system_(&system) {}
    void attach(const ParticleType* type, double rate, double durationMs, double delayMs);
    // Moves the particles on by dtMs, then emits what falls due in that time.
    void advance(double dtMs);
    void runAttachment(Attachment& a, double frameMs, Point gravity);
    void emit(const ParticleType& type, double ageMs, Point gravity);
    // The system's gravity in the parent's coordinates.
    Point gravityHere() const;
    void detach();

    ParticleSystem* system_;
    std::vector<Attachment> attachments_;
    std::vector<Particle> particles_;
};

}  // namespace engine
