// Draws a display tree into an SDL2 window, or headless into a surface saved as PNG.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/canvas.hpp"
#include "engine/content_scaler.hpp"
#include "engine/pixel_memory.hpp"
#include "engine/soft_canvas.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;

namespace engine {

class DisplayObject;
class Texture;

class Renderer : public Canvas {
  public:
    // Draws into the window with SDL's default renderer for it.
    static std::unique_ptr<Renderer> forWindow(SDL_Window* window);
    // Draws into a memory surface of w by h pixels on the CPU; needs no display.
    static std::unique_ptr<Renderer> headless(int w, int h);
    ~Renderer() override;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Follows a window resize (a headless renderer gets a new surface of that size); the
    // scaler letterboxes the content area into it.
    void resize(int w, int h);
    ContentScaler& scaler() { return scaler_; }
    const ContentScaler& scaler() const { return scaler_; }

    // Clears to the bar colour, fills the content area with `background`, draws `root`.
    void render(const DisplayObject& root, Color background = {0.1f, 0.1f, 0.12f, 1});
    void present();
    // Headless only: the drawn pixels, and writing them as PNG. Returns an error or "".
    SDL_Surface* surface() const { return target_; }
    std::string savePNG(const std::string& path) const;

    void drawQuad(const Quad& quad) override;
    long quadsDrawn() const { return quads_; }

  private:
    friend class Texture;
    Renderer() = default;
    SDL_Texture* upload(const Texture& texture);
    void forget(const Texture* texture);
    void makeWhite();
    // The content area in whole pixels: filled with the background, and the clip.
    PixelRect contentArea() const;

    SDL_Renderer* renderer_ = nullptr;  // window only
    SDL_Surface* target_ = nullptr;     // headless only, drawn by soft_
    PixelMemory targetPixels_;          // target_'s pixels
    SoftCanvas soft_;
    SDL_Texture* white_ = nullptr;  // tinted to draw flat quads
    int width_ = 0, height_ = 0;
    ContentScaler scaler_;
    std::unordered_set<const Texture*> uploaded_;
    long quads_ = 0;
};

}  // namespace engine
