/*
 * Paints a display tree either through SDL into a window or, headless, with a software rasteriser
 * into a memory surface; which of `renderer_` and `target_` is set picks the path. A frame is
 * `render()`, which fills the bars and ground and lets the tree call back into `drawQuad()`, then
 * `present()` or `savePNG()`. Textures are uploaded the first time a window draws them, and the
 * texture and its renderer each keep a record of the other, which has to be undone on both sides.
 */
#include "engine/renderer.hpp"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/display_object.hpp"
#include "engine/png_file.hpp"
#include "engine/texture.hpp"

namespace engine {

std::unique_ptr<Renderer> Renderer::forWindow(SDL_Window* window) {
    std::unique_ptr<Renderer> r(new Renderer());
    // `renderer_` must be set before `resize()`, which takes a renderer without one for headless
    // and would allocate a drawing surface.
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) return nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r->renderer_, &w, &h);
    r->resize(w, h);
    r->makeWhite();
    return r;
}

std::unique_ptr<Renderer> Renderer::headless(int w, int h) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->resize(w, h);
    // `resize()` makes the surface, so none here means a size of zero or less, or a failed
    // allocation.
    if (!r->target_) return nullptr;
    return r;
}

void Renderer::makeWhite() {
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(px, nullptr, SDL_MapRGBA(px->format, 255, 255, 255, 255));
    white_ = SDL_CreateTextureFromSurface(renderer_, px);
    SDL_FreeSurface(px);
}

Renderer::~Renderer() {
    // Textures may outlive the renderer, so their pointers to it are cleared first. `forget()`
    // would erase from the set while this loop walks it.
    for (const Texture* t : uploaded_) {
        t->uploaded_ = nullptr;
        t->uploadedBy_ = nullptr;
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);  // frees every texture it made
    if (target_) SDL_FreeSurface(target_);
}

void Renderer::resize(int w, int h) {
    if (!renderer_ && (!target_ || target_->w != w || target_->h != h)) {
        // Headless: the drawing surface takes the new size; a failed allocation keeps the old.
        if (w <= 0 || h <= 0) return;
        // Four bytes a pixel, so a 640 by 480 target takes 1,228,800. Every early return here
        // comes before `width_`, `height_` and the scaler change, so they go on matching the old
        // surface.
        PixelMemory pixels(size_t(w) * size_t(h) * 4);
        if (!pixels.data()) return;
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                                 SDL_PIXELFORMAT_RGBA32);
        if (!target) return;
        // An SDL surface made from given pixels borrows them, so the old surface goes before its
        // memory is replaced, and `targetPixels_` must live as long as `target_`.
        if (target_) SDL_FreeSurface(target_);
        target_ = target;
        targetPixels_ = std::move(pixels);
        soft_.setTarget(target_->pixels, target_->w, target_->h, target_->pitch);
    }
    width_ = w;
    height_ = h;
    scaler_.setWindowSize(w, h);
}

SDL_Texture* Renderer::upload(const Texture& texture) {
    if (texture.uploadedBy_ == this) return texture.uploaded_;
    // A texture is held by one renderer at a time: drawing it with another drops the earlier
    // upload, so two windows taking turns with it would upload it at each turn.
    if (texture.uploadedBy_) texture.uploadedBy_->forget(&texture);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, texture.surface());
    if (!t) return nullptr;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    texture.uploaded_ = t;
    texture.uploadedBy_ = this;
    uploaded_.insert(&texture);
    return t;
}

void Renderer::forget(const Texture* texture) {
    if (uploaded_.erase(texture) && texture->uploaded_) SDL_DestroyTexture(texture->uploaded_);
    texture->uploaded_ = nullptr;
    texture->uploadedBy_ = nullptr;
}

// Edges are rounded, not sizes, so the area meets the bars exactly. With offset 10.4 and scaled
// width 100.2 the edges are 10 and 111, a width of 101.
PixelRect Renderer::contentArea() const {
    const double s = scaler_.scale();
    const long x0 = std::lround(scaler_.offsetX()), y0 = std::lround(scaler_.offsetY());
    const long x1 = std::lround(scaler_.offsetX() + scaler_.contentWidth() * s);
    const long y1 = std::lround(scaler_.offsetY() + scaler_.contentHeight() * s);
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

void Renderer::render(const DisplayObject& root, Color bg) {
    quads_ = 0;
    const PixelRect area = contentArea();
    const Color bar{0, 0, 0, 1}, ground{bg.r, bg.g, bg.b, 1};
    if (target_) {
        // The bars above, below, left and right of the content area, then the area itself.
        const int right = area.x + area.w, bottom = area.y + area.h;
        soft_.fill({0, 0, width_, area.y}, bar);
        soft_.fill({0, bottom, width_, height_ - bottom}, bar);
        soft_.fill({0, area.y, area.x, area.h}, bar);
        soft_.fill({right, area.y, width_ - right, area.h}, bar);
        soft_.fill(area, ground);
        soft_.setClip(area);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect clip{area.x, area.y, area.w, area.h};
        // The casts cut fractions off, so 0.5 becomes 127; the background's own alpha is ignored.
        SDL_SetRenderDrawColor(renderer_, Uint8(bg.r * 255), Uint8(bg.g * 255), Uint8(bg.b * 255),
                               255);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    if (root.isVisible && root.alpha > 0)
        root.draw(*this, scaler_.toWindow() * root.localTransform(), 1.0);
    // SDL keeps a clip until it is changed; one left over would cut the next frame's ground to the
    // old area after a resize.
    if (target_)
        soft_.resetClip();
    else
        SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::present() {
    if (target_) return;
    SDL_RenderPresent(renderer_);
}

std::string Renderer::savePNG(const std::string& path) const {
    if (!target_) return "only a headless renderer can save its pixels";
    return writePNG(*target_, path);
}

void Renderer::drawQuad(const Quad& q) {
    // Fully transparent quads are neither drawn, uploaded nor counted in `quads_`.
    if (q.color.a <= 0) return;
    if (target_) {
        soft_.drawQuad(q);
        ++quads_;
        return;
    }
    // Flat quads draw a white pixel tinted by their colour: SDL's software renderer blends
    // untextured geometry only normally, and additive fills must glow like textured ones.
    SDL_Texture* tex = q.texture ? upload(*q.texture) : white_;
    SDL_Color c{channelByte(q.color.r), channelByte(q.color.g), channelByte(q.color.b),
                channelByte(q.color.a)};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (q.texture) {
        // The region is in texture pixels, SDL wants fractions: x 32 and width 16 in a texture 64
        // wide give 0.5 to 0.75.
        float tw = float(q.texture->pixelWidth()), th = float(q.texture->pixelHeight());
        u0 = float(q.region.x) / tw;
        v0 = float(q.region.y) / th;
        u1 = float(q.region.x + q.region.w) / tw;
        v1 = float(q.region.y + q.region.h) / th;
    }
    if (tex)
        SDL_SetTextureBlendMode(
            tex, q.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {float(q.corners[size_t(i)].x), float(q.corners[size_t(i)].y)};
        v[i].color = c;
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must run in
    // order around the quad, matching `uv`.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
    ++quads_;
}

}  // namespace engine
