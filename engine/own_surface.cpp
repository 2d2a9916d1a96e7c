#include "engine/own_surface.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace engine::own_surface {

namespace {

// SDL's description of its RGBA32 format (bytes R, G, B, A in memory), shared by every picture
// of this kind and never freed: its address tells them from SDL's own.
SDL_PixelFormat rgba32Format() {
    SDL_PixelFormat f{};
    f.format = SDL_PIXELFORMAT_RGBA32;
    f.BitsPerPixel = 32;
    f.BytesPerPixel = 4;
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    f.Rmask = 0xFF000000u, f.Gmask = 0x00FF0000u, f.Bmask = 0x0000FF00u, f.Amask = 0x000000FFu;
    f.Rshift = 24, f.Gshift = 16, f.Bshift = 8, f.Ashift = 0;
#else
    f.Rmask = 0x000000FFu, f.Gmask = 0x0000FF00u, f.Bmask = 0x00FF0000u, f.Amask = 0xFF000000u;
    f.Rshift = 0, f.Gshift = 8, f.Bshift = 16, f.Ashift = 24;
#endif
    f.refcount = 1;
    return f;
}
SDL_PixelFormat kRgba32 = rgba32Format();

// The picture and what SDL keeps in its blit map for it.
struct OwnSurface {
    SDL_Surface surface;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

OwnSurface& own(SDL_Surface* s) {
    return *reinterpret_cast<OwnSurface*>(s);
}
const OwnSurface& own(const SDL_Surface* s) {
    return *reinterpret_cast<const OwnSurface*>(s);
}

SDL_Surface* made(void* pixels, int w, int h, int pitch, Uint32 flags) {
    auto* o = new (std::nothrow) OwnSurface{};
    if (!o) return nullptr;
    SDL_Surface& s = o->surface;
    s.flags = flags;
    s.format = &kRgba32;
    s.w = w;
    s.h = h;
    s.pitch = pitch;
    s.pixels = pixels;
    s.clip_rect = SDL_Rect{0, 0, w, h};
    s.refcount = 1;
    return &s;
}

// SDL_SIMDAlloc's alignment on the widest vector unit it knows of.
constexpr size_t kAlignment = 64;

Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
}
const Uint32* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) +
                                           ptrdiff_t(y) * s->pitch);
}

}  // namespace

void* allocateAligned(size_t bytes) {
    return ::operator new(std::max<size_t>(bytes, 1), std::align_val_t(kAlignment), std::nothrow);
}

void freeAligned(void* p) {
    ::operator delete(p, std::align_val_t(kAlignment));
}

SDL_Surface* create(int w, int h) {
    if (w < 0 || h < 0) return nullptr;
    const size_t pitch = size_t(w) * 4;
    if (pitch > size_t(std::numeric_limits<int>::max())) return nullptr;
    if (h > 0 && pitch > std::numeric_limits<size_t>::max() / size_t(h)) return nullptr;
    void* pixels = nullptr;
    if (w > 0 && h > 0) {
        const size_t bytes = pitch * size_t(h);
        pixels = allocateAligned(bytes);
        if (!pixels) return nullptr;
        std::memset(pixels, 0, bytes);
    }
    SDL_Surface* s = made(pixels, w, h, int(pitch), SDL_SIMD_ALIGNED);
    if (!s) freeAligned(pixels);
    return s;
}

SDL_Surface* over(void* pixels, int w, int h, int pitch) {
    if (w < 0 || h < 0 || pitch < 0) return nullptr;
    return made(pixels, w, h, pitch, SDL_PREALLOC);
}

SDL_Surface* duplicate(const SDL_Surface* s) {
    SDL_Surface* copied = create(s->w, s->h);
    if (!copied) return nullptr;
    for (int y = 0; y < s->h; ++y) std::memcpy(row(copied, y), row(s, y), size_t(s->w) * 4);
    return copied;
}

bool isOwn(const SDL_Surface* s) {
    return s && s->format == &kRgba32;
}

void release(SDL_Surface* s) {
    if (--s->refcount > 0) return;
    if (!(s->flags & SDL_PREALLOC)) {
        if (s->flags & SDL_SIMD_ALIGNED) {
            freeAligned(s->pixels);
        } else {
            std::free(s->pixels);
        }
    }
    delete &own(s);
}

SDL_BlendMode blendMode(const SDL_Surface* s) {
    return own(s).blend;
}

void setBlendMode(SDL_Surface* s, SDL_BlendMode mode) {
    own(s).blend = mode;
}

int fill(SDL_Surface* dst, const SDL_Rect* rect, Uint32 colour) {
    SDL_Rect area = dst->clip_rect;
    if (rect) {
        const SDL_Rect& clip = dst->clip_rect;
        if (rect->w <= 0 || rect->h <= 0 || clip.w <= 0 || clip.h <= 0) return 0;
        const int left = std::max(rect->x, clip.x), top = std::max(rect->y, clip.y);
        const int right = std::min(rect->x + rect->w, clip.x + clip.w);
        const int bottom = std::min(rect->y + rect->h, clip.y + clip.h);
        if (right <= left || bottom <= top) return 0;
        area = SDL_Rect{left, top, right - left, bottom - top};
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* r = row(dst, y) + area.x;
        std::fill(r, r + area.w, colour);
    }
    return 0;
}

bool copies(const SDL_Surface* src, const SDL_Surface* dst) {
    return isOwn(src) && isOwn(dst) && blendMode(src) == SDL_BLENDMODE_NONE && !src->locked &&
           !dst->locked;
}

int copy(const SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    SDL_Rect whole{0, 0, dst->w, dst->h};
    SDL_Rect& to = dstrect ? *dstrect : whole;
    int sx = 0, sy = 0, w = src->w, h = src->h;
    if (srcrect) {
        sx = srcrect->x, sy = srcrect->y, w = srcrect->w, h = srcrect->h;
        if (sx < 0) w += sx, to.x -= sx, sx = 0;
        if (sy < 0) h += sy, to.y -= sy, sy = 0;
        w = std::min(w, src->w - sx);
        h = std::min(h, src->h - sy);
    }
    const SDL_Rect& clip = dst->clip_rect;
    if (const int dx = clip.x - to.x; dx > 0) w -= dx, to.x += dx, sx += dx;
    if (const int dx = to.x + w - clip.x - clip.w; dx > 0) w -= dx;
    if (const int dy = clip.y - to.y; dy > 0) h -= dy, to.y += dy, sy += dy;
    if (const int dy = to.y + h - clip.y - clip.h; dy > 0) h -= dy;
    if (w <= 0 || h <= 0) {
        to.w = to.h = 0;
        return 0;
    }
    to.w = w, to.h = h;
    for (int y = 0; y < h; ++y)
        std::memmove(row(dst, to.y + y) + to.x, row(src, sy + y) + sx, size_t(w) * 4);
    return 0;
}

bool stretches(const SDL_Surface* src, const SDL_Surface* dst) {
    const SDL_Rect whole{0, 0, dst->w, dst->h};
    return copies(src, dst) && src->w > 0 && src->h > 0 && dst->w > 0 && dst->h > 0 &&
           SDL_RectEquals(&dst->clip_rect, &whole);
}

int stretch(const SDL_Surface* src, SDL_Surface* dst) {
    // Sixteen bits of fraction, starting half a step in, as SDL's nearest-pixel stretch.
    const uint32_t stepX = (uint32_t(src->w) << 16) / uint32_t(dst->w);
    const uint32_t stepY = (uint32_t(src->h) << 16) / uint32_t(dst->h);
    uint32_t atY = stepY / 2;
    for (int y = 0; y < dst->h; ++y, atY += stepY) {
        const Uint32* from = row(src, int(atY >> 16));
        Uint32* to = row(dst, y);
        uint32_t atX = stepX / 2;
        for (int x = 0; x < dst->w; ++x, atX += stepX) to[x] = from[atX >> 16];
    }
    return 0;
}

}  // namespace engine::own_surface
