/*
 * Keeps a string as a rendered texture that the Image base draws. Setters return early on an
 * unchanged value; otherwise they call render(), which replaces texture, region and size together
 * so that they always agree.
 */
#include "engine/text.hpp"

#include <SDL.h>

#include <utility>

#include "engine/fonts.hpp"

namespace engine {

namespace {
bool sameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A transparent pixel: an Image always needs a texture, even when there is nothing to show.
TexturePtr emptyTexture() {
    return std::make_shared<Texture>(nullptr);
}
}  // namespace

// A scale of zero or less becomes 1, because render() divides by it.
Text::Text(Fonts* fonts, std::string text, int fontSize, Color color, double renderScale)
    : Image(emptyTexture(), 0, 0),
      fonts_(fonts),
      text_(std::move(text)),
      fontSize_(fontSize),
      color_(color),
      renderScale_(renderScale > 0 ? renderScale : 1) {
    render();
}

void Text::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Text::setColor(Color color) {
    if (sameColor(color, color_)) return;
    color_ = color;
    render();
}

void Text::setFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    render();
}

void Text::render() {
    // Rounds to the nearest pixel: size 15 at scale 1.5 is 22.5 and gives 23.
    int pixelSize = int(fontSize_ * renderScale_ + 0.5);
    SDL_Surface* s = fonts_ ? fonts_->render(text_, pixelSize, color_) : nullptr;
    if (!s) {
        texture_ = emptyTexture();
        setRegion({0, 0, 1, 1});
        setSize(0, 0);
        return;
    }
    // The texture takes over the surface and frees it, so it is not freed here.
    texture_ = std::make_shared<Texture>(s);
    setRegion({0, 0, double(texture_->pixelWidth()), double(texture_->pixelHeight())});
    // Back to content units: 46 pixels at scale 2 measure 23.
    setSize(texture_->pixelWidth() / renderScale_, texture_->pixelHeight() / renderScale_);
}

void Text::draw(Canvas& canvas, const Transform& toPixels, double parentAlpha) const {
    if (width() <= 0 || height() <= 0) return;
    Image::draw(canvas, toPixels, parentAlpha);
}

}  // namespace engine
