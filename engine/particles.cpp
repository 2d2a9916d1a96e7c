#include "engine/particles.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/group.hpp"
#include "engine/image_library.hpp"

namespace engine {

namespace {

constexpr int kDotSize = 32;

// White, opaque at the centre and fading smoothly to nothing at the rim.
TexturePtr makeDot() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return std::make_shared<Texture>(nullptr);
    const double r = kDotSize / 2.0;
    for (int y = 0; y < kDotSize; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < kDotSize; ++x) {
            double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            double t = std::clamp(1 - d, 0.0, 1.0);
            double a = t * t * (3 - 2 * t);
            uint8_t* p = row + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(a * 255));
        }
    }
    return std::make_shared<Texture>(s);
}

TexturePtr loadWithSdlImage(const std::string& path) {
    std::string why;
    SDL_Surface* s = loadPictureFile(path, why);
    return s ? std::make_shared<Texture>(s) : nullptr;
}

}  // namespace

ParticleSystem::ParticleSystem() : loader_(loadWithSdlImage) {}

ParticleSystem::~ParticleSystem() {
    clear();
}

double ParticleSystem::jitter(double spread) {
    if (spread == 0) return 0;
    double unit = double(rng_()) / double(std::mt19937::max());
    return (unit * 2 - 1) * spread;
}

const TexturePtr& ParticleSystem::dot() {
    if (!dot_) dot_ = makeDot();
    return dot_;
}

void ParticleSystem::createParticleType(const std::string& name, const ParticleProperties& props) {
    auto& slot = types_[name];
    if (!slot) slot = std::make_unique<ParticleType>();
    ParticleType& t = *slot;
    t.props = props;
    t.texture = props.imagePath.empty() ? nullptr : (loader_ ? loader_(props.imagePath) : nullptr);
    if (!t.texture) t.texture = dot();
    double pw = t.texture->pixelWidth(), ph = t.texture->pixelHeight();
    t.region = {0, 0, pw, ph};
    t.width = props.imageWidth > 0 ? props.imageWidth : pw;
    t.height = props.imageHeight > 0 ? props.imageHeight : ph;
}

const ParticleType* ParticleSystem::particleType(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

Emitter& ParticleSystem::createEmitter(const std::string& name, double x, double y, double rotation,
                                       bool visible, bool loop) {
    removeEmitter(name);
    std::shared_ptr<Emitter> e(new Emitter(*this));
    e->name = name;
    e->x = x;
    e->y = y;
    e->rotation = rotation;
    e->showMarker = visible;
    e->loop = loop;
    emitters_[name] = e;
    return *e;
}

Emitter* ParticleSystem::emitter(const std::string& name) const {
    return emitterPtr(name).get();
}

std::shared_ptr<Emitter> ParticleSystem::emitterPtr(const std::string& name) const {
    auto it = emitters_.find(name);
    return it == emitters_.end() ? nullptr : it->second;
}

void ParticleSystem::attachParticleType(const std::string& emitterName, const std::string& type,
                                        double emissionRate, double emissionDuration,
                                        double delay) {
    Emitter* e = emitter(emitterName);
    const ParticleType* t = particleType(type);
    if (e && t) e->attach(t, emissionRate, emissionDuration, delay);
}

void ParticleSystem::startEmitter(const std::string& name, bool emitOnce) {
    if (Emitter* e = emitter(name)) e->start(emitOnce);
}

void ParticleSystem::stopEmitter(const std::string& name) {
    if (Emitter* e = emitter(name)) e->stop();
}

void ParticleSystem::clearParticles(const std::string& name) {
    if (Emitter* e = emitter(name)) e->clearParticles();
}

bool ParticleSystem::isEmitting(const std::string& name) const {
    Emitter* e = emitter(name);
    return e && e->isEmitting();
}

void ParticleSystem::removeEmitter(const std::string& name) {
    auto it = emitters_.find(name);
    if (it == emitters_.end()) return;
    std::shared_ptr<Emitter> e = it->second;
    emitters_.erase(it);
    e->removeSelf();
    e->detach();
}

void ParticleSystem::clear() {
    auto old = std::move(emitters_);
    emitters_.clear();
    for (auto& [name, e] : old) {
        e->removeSelf();
        e->detach();
    }
    types_.clear();
}

void ParticleSystem::update(double dtMs) {
    for (auto& [name, e] : emitters_) e->advance(dtMs);
}

size_t ParticleSystem::liveParticles() const {
    size_t n = 0;
    for (auto& [name, e] : emitters_) n += e->particles().size();
    return n;
}

}  // namespace engine
