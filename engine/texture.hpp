// Pixels of one image in memory; renderers upload them on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/canvas.hpp"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

// A rectangle of texels.
struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The columns of one texel row whose alpha is not zero lie in first..last; first > last where
// the row is clear.
struct PaintedColumns {
    int first, last;
};

class Texture {
  public:
    // Takes ownership of the surface (converted to RGBA8888 if needed).
    explicit Texture(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The memory its pixels take (an uploaded copy takes as much again).
    size_t bytes() const { return size_t(width_) * size_t(height_) * 4; }
    // The pixels as they stand: a piece left to draw (see drawLater) is clear until something
    // reads it through drawPending, pixel, alpha or paintedShare.
    SDL_Surface* surface() const { return surface_; }
    // Reads one pixel (r, g, b, a each 0..255) for hit tests and checks.
    uint32_t pixel(int x, int y) const;
    // The alpha alone of one pixel, 0 outside the texture: what a hit test reads.
    uint8_t alpha(int x, int y) const;

    // A piece of the picture drawn only when first read, as the frames of a sheet that a shot
    // never shows: `draw` makes the surface laid at `at`'s corner then (a new surface, taken
    // over). What was worked out from the pixels before (painted columns, alphas, the uploaded
    // copy) is worked out again once a piece is laid.
    using LaterDrawing = std::function<SDL_Surface*()>;
    void drawLater(TexelRect at, LaterDrawing draw);
    // Lays every piece left to draw that a read of `r` (texels, as a quad's region) reaches,
    // filtering included; every piece where `r` is not a number.
    void drawPending(const TextureRegion& r) const;
    void drawAllPending() const;
    size_t piecesPending() const { return pending_.size(); }
    // Unique over the process: a texture made where a freed one lay is still told apart. What
    // is kept across builds names a drawing by it, so pixels drawn into in place once it was
    // handed out take a new one (see drawnInto). Laying a piece left to draw keeps it: a reader
    // lays every piece its read reaches first (drawPending, pixel, alpha), so what it read is
    // as it was.
    uint64_t serial() const {
        serialHandedOut_ = true;
        return serial_;
    }
    // Says that the pixels were drawn into in place (an opening cut, a copy cleared or painted):
    // what was worked out from them is worked out again, and a texture whose serial was handed
    // out takes a new one, so nothing kept under the old pixels is handed out for the new. A
    // writer that changed nothing leaves it unsaid, so that what was kept still holds.
    void drawnInto();

    static long liveCount();

    // PaintedColumns for every texel row, so that drawing passes over clear texels (a soft
    // dot's corners, the outside of a part's outline). Worked out on the first call from the
    // pixels as they then stand, as the upload is: later writes to the pixels are not seen,
    // save the pieces drawPending lays and what a writer says it drew (drawnInto).
    const std::vector<PaintedColumns>& paintedColumns() const;
    // The one texel every texel of the texture equals, as the 32-bit word its four bytes make
    // in memory; nothing where two differ. Filtering such a texture gives that texel wherever it
    // is read, so it draws as a flat quad of its colour. Worked out on the first call, as
    // paintedColumns is.
    std::optional<uint32_t> soleTexel() const;
    // The colour every texel has whatever its alpha (a soft dot's), as the word its bytes make
    // with the alpha byte zero; nothing where two differ. Filtering such a texture leaves the
    // colour as it is, so only the alphas need filtering. Worked out on the first call.
    std::optional<uint32_t> soleColour() const;
    // Every texel's alpha, row by row, with 16 bytes more so that a read of a few bytes past the
    // last stays inside; made on the first call, as paintedColumns is, for the textures drawn
    // headless whose colour needs no filtering (one colour, or tinted black as shadows are).
    // bytes() leaves them out: they come to a quarter more.
    const std::vector<uint8_t>& alphas() const;

  private:
    friend class Renderer;
    struct Pending {
        TexelRect at;
        LaterDrawing draw;
    };
    void drawPendingWhere(const std::function<bool(const TexelRect&)>& due) const;
    // Out of the way of the pixel reads, which seldom meet a piece to draw.
    [[gnu::cold]] void drawPendingAt(int x, int y) const;
    bool nothingPendingAt(int x, int y) const;
    // Forgets what was worked out from the pixels, which have changed.
    void pixelsChanged() const;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    uint64_t serial_ = 0;
    mutable bool serialHandedOut_ = false;
    // The uploaded copy and the renderer that owns it; the renderer forgets it on teardown.
    mutable SDL_Texture* uploaded_ = nullptr;
    mutable Renderer* uploadedBy_ = nullptr;
    mutable std::vector<PaintedColumns> paintedColumns_;
    mutable bool soleTexelKnown_ = false;
    mutable std::optional<uint32_t> soleTexel_;
    mutable bool soleColourKnown_ = false;
    mutable std::optional<uint32_t> soleColour_;
    mutable std::vector<uint8_t> alphas_;
    mutable std::vector<Pending> pending_;
    // Texels that no piece left to draw reaches, about the last one read.
    mutable TexelRect clearOfPending_;
};

using TexturePtr = std::shared_ptr<Texture>;

// A texture of its own with the same pixels (every piece left to draw laid first), to draw into
// where the original is shared.
TexturePtr copyOf(const Texture& t);

// Where a texture paints (alpha at least half) within `r` (the whole texture where empty), as
// fractions of `r`'s width and height; nothing where it paints nowhere. A drawing leaves the
// corners of its box clear (a grip's heel, a stock's toe), so two boxes that meet may hold
// drawings that do not.
struct PaintedShare {
    double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
std::optional<PaintedShare> paintedShare(const Texture& t, TextureRegion r);

}  // namespace engine
