// The particle facility of one scene: named particle types and the emitters that use them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/particle_emitter.hpp"
#include "engine/particle_type.hpp"

namespace engine {

// Every verb taking a name does nothing when no emitter or type has that name, so a
// scene can fire a gun whose effects were never made. Call update() once a frame, e.g.
// from a frame listener of the stage's clock.
class ParticleSystem {
  public:
    static constexpr size_t kDefaultMaxParticles = 4000;
    // Content units per second squared toward the bottom of the screen.
    static constexpr double kDefaultGravity = 980;
    // Turns an image path into a texture; null means "not found" and the dot stands in.
    using ImageLoader = std::function<TexturePtr(const std::string& path)>;

    ParticleSystem();
    // Takes every emitter out of its group.
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Makes a type, or redefines one in place: emitters it is attached to, and their
    // living particles, take on the new properties. The image is loaded here.
    void createParticleType(const std::string& name, const ParticleProperties& props);
    const ParticleType* particleType(const std::string& name) const;

    // Makes an emitter at x, y turned by rotation, replacing (and taking out of its group)
    // any emitter of that name. `visible` shows its marker; `loop` repeats emissions
    // that have a duration.
    Emitter& createEmitter(const std::string& name, double x, double y, double rotation,
                           bool visible, bool loop);
    Emitter* emitter(const std::string& name) const;
    // For inserting into a group; null when absent, which Group::insert ignores.
    std::shared_ptr<Emitter> emitterPtr(const std::string& name) const;

    // Rate in particles per second, duration in ms (0: until stopped), delay in ms from
    // the start. Attaching a type again changes its settings; it takes effect at the
    // next start.
    void attachParticleType(const std::string& emitter, const std::string& type,
                            double emissionRate, double emissionDuration, double delay);
    void startEmitter(const std::string& name, bool emitOnce = false);
    void stopEmitter(const std::string& name);
    void clearParticles(const std::string& name);
    bool isEmitting(const std::string& name) const;
    // Takes the emitter out of its group and forgets it; its particles go with it.
    void removeEmitter(const std::string& name);
    // Removes every emitter and type.
    void clear();

    void update(double dtMs);

    size_t liveParticles() const;
    size_t emitterCount() const { return emitters_.size(); }
    // Past the cap new particles are not made; the ones alive are kept.
    void setMaxParticles(size_t n) { maxParticles_ = n; }
    size_t maxParticles() const { return maxParticles_; }
    void setGravity(double unitsPerSecond2) { gravity_ = unitsPerSecond2; }
    double gravity() const { return gravity_; }
    void seed(uint32_t s) { rng_.seed(s); }
    // Used by types made afterwards; the default reads the file with SDL_image.
    void setImageLoader(ImageLoader loader) { loader_ = std::move(loader); }

  private:
    friend class Emitter;
    // Uniform in [-spread, spread].
    double jitter(double spread);
    const TexturePtr& dot();

    std::map<std::string, std::unique_ptr<ParticleType>> types_;
    std::map<std::string, std::shared_ptr<Emitter>> emitters_;
    std::mt19937 rng_;
    size_t maxParticles_ = kDefaultMaxParticles;
    double gravity_ = kDefaultGravity;
    ImageLoader loader_;
    TexturePtr dot_;
};

}  // namespace engine
