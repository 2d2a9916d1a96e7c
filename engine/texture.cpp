#include "engine/texture.hpp"

#include <SDL.h>

#include <atomic>

#include "engine/renderer.hpp"

namespace engine {

namespace {
std::atomic<long> liveTextures{0};
std::atomic<uint64_t> lastSerial{0};
}  // namespace

Texture::Texture(SDL_Surface* surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (!surface) surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    surface_ = surface;
    width_ = surface_->w;
    height_ = surface_->h;
    serial_ = ++lastSerial;
    ++liveTextures;
}

Texture::~Texture() {
    if (uploadedBy_) uploadedBy_->forget(this);
    SDL_FreeSurface(surface_);
    --liveTextures;
}

long Texture::liveCount() {
    return liveTextures.load();
}

uint32_t Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

TexturePtr copyOf(const Texture& t) {
    return std::make_shared<Texture>(SDL_DuplicateSurface(t.surface()));
}

}  // namespace engine
