#include "engine/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/display_object.hpp"
#include "engine/texture.hpp"

namespace engine {

std::unique_ptr<Renderer> Renderer::forWindow(SDL_Window* window) {
    std::unique_ptr<Renderer> r(new Renderer());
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
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->target_) return nullptr;
    r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
    if (!r->renderer_) return nullptr;
    r->resize(w, h);
    r->makeWhite();
    return r;
}

void Renderer::makeWhite() {
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(px, nullptr, SDL_MapRGBA(px->format, 255, 255, 255, 255));
    white_ = SDL_CreateTextureFromSurface(renderer_, px);
    SDL_FreeSurface(px);
}

Renderer::~Renderer() {
    for (const Texture* t : uploaded_) {
        t->uploaded_ = nullptr;
        t->uploadedBy_ = nullptr;
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);  // frees every texture it made
    if (target_) SDL_FreeSurface(target_);
}

void Renderer::resize(int w, int h) {
    width_ = w;
    height_ = h;
    scaler_.setWindowSize(w, h);
}

SDL_Texture* Renderer::upload(const Texture& texture) {
    if (texture.uploadedBy_ == this) return texture.uploaded_;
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

void Renderer::render(const DisplayObject& root, Color bg) {
    quads_ = 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_FRect area{float(scaler_.offsetX()), float(scaler_.offsetY()),
                   float(scaler_.contentWidth() * scaler_.scale()),
                   float(scaler_.contentHeight() * scaler_.scale())};
    SDL_SetRenderDrawColor(renderer_, Uint8(bg.r * 255), Uint8(bg.g * 255), Uint8(bg.b * 255), 255);
    SDL_RenderFillRectF(renderer_, &area);
    SDL_Rect clip{int(area.x), int(area.y), int(area.w + 0.5f), int(area.h + 0.5f)};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (root.isVisible && root.alpha > 0)
        root.draw(*this, scaler_.toWindow() * root.localTransform(), 1.0);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::present() {
    if (target_) return;
    SDL_RenderPresent(renderer_);
}

std::string Renderer::savePNG(const std::string& path) const {
    if (!target_) return "only a headless renderer can save its pixels";
    if (IMG_SavePNG(target_, path.c_str()) != 0) return SDL_GetError();
    return "";
}

void Renderer::drawQuad(const Quad& q) {
    if (q.color.a <= 0) return;
    // Flat quads draw a white pixel tinted by their colour: SDL's software renderer blends
    // untextured geometry only normally, and additive fills must glow like textured ones.
    SDL_Texture* tex = q.texture ? upload(*q.texture) : white_;
    auto toByte = [](float v) { return Uint8(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
    SDL_Color c{toByte(q.color.r), toByte(q.color.g), toByte(q.color.b), toByte(q.color.a)};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (q.texture) {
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
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
    ++quads_;
}

}  // namespace engine
