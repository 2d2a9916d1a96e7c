#include "engine/texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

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
    if (!pending_.empty() && !nothingPendingAt(x, y)) [[unlikely]]
        drawPendingAt(x, y);
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint8_t Texture::alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (!pending_.empty() && !nothingPendingAt(x, y)) [[unlikely]]
        drawPendingAt(x, y);
    return static_cast<const uint8_t*>(surface_->pixels)[y * surface_->pitch + x * 4 + 3];
}

void Texture::drawLater(TexelRect at, LaterDrawing draw) {
    pending_.push_back({at, std::move(draw)});
    clearOfPending_ = {};
}

void Texture::drawPending(const TextureRegion& r) const {
    if (pending_.empty()) return;
    const double lo[2] = {std::min(r.x, r.x + r.w), std::min(r.y, r.y + r.h)};
    const double hi[2] = {std::max(r.x, r.x + r.w), std::max(r.y, r.y + r.h)};
    if (!std::isfinite(lo[0] + lo[1] + hi[0] + hi[1])) {
        drawAllPending();
        return;
    }
    // A read of the region reaches from the texel under its first edge to the one under its
    // last, and no further: filtering keeps within them.
    const double x0 = std::floor(lo[0]), y0 = std::floor(lo[1]);
    const double x1 = std::max(x0 + 1, std::ceil(hi[0])), y1 = std::max(y0 + 1, std::ceil(hi[1]));
    drawPendingWhere([&](const TexelRect& at) {
        return at.x < x1 && x0 < at.x + at.w && at.y < y1 && y0 < at.y + at.h;
    });
}

bool Texture::nothingPendingAt(int x, int y) const {
    const TexelRect& c = clearOfPending_;
    return x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
}

void Texture::drawPendingAt(int x, int y) const {
    drawPending({double(x), double(y), 1, 1});
    // The texels one at a time (a hit test, an opening cut along a part's outline) read on
    // round the same place: the rect about this texel that no piece left to draw reaches
    // spares the next reads there a look over every piece. Cut from the whole texture by each
    // piece, on the side that keeps the more of it; pieces only go, so it stays clear.
    int left = 0, top = 0, right = width_, bottom = height_;
    for (const Pending& p : pending_) {
        const TexelRect& a = p.at;
        if (a.x >= right || a.x + a.w <= left || a.y >= bottom || a.y + a.h <= top) continue;
        int keptByX = -1, keptByY = -1, newX = 0, newY = 0;
        if (a.x > x)
            keptByX = (a.x - left) * (bottom - top), newX = a.x;
        else if (a.x + a.w <= x)
            keptByX = (right - a.x - a.w) * (bottom - top), newX = a.x + a.w;
        if (a.y > y)
            keptByY = (a.y - top) * (right - left), newY = a.y;
        else if (a.y + a.h <= y)
            keptByY = (bottom - a.y - a.h) * (right - left), newY = a.y + a.h;
        if (keptByX < 0 && keptByY < 0) {
            clearOfPending_ = {};  // a piece that drew nothing still covers the texel
            return;
        }
        if (keptByX >= keptByY)
            (newX > x ? right : left) = newX;
        else
            (newY > y ? bottom : top) = newY;
    }
    clearOfPending_ = {left, top, right - left, bottom - top};
}

void Texture::drawAllPending() const {
    drawPendingWhere([](const TexelRect&) { return true; });
}

void Texture::drawPendingWhere(const std::function<bool(const TexelRect&)>& due) const {
    bool laid = false;
    for (size_t i = 0; i < pending_.size();) {
        if (!due(pending_[i].at)) {
            ++i;
            continue;
        }
        // Out of the list before it is drawn, so that nothing it reads finds it still due.
        const Pending piece = std::move(pending_[i]);
        pending_.erase(pending_.begin() + std::ptrdiff_t(i));
        if (SDL_Surface* drawn = piece.draw()) {
            SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
            SDL_Rect at{piece.at.x, piece.at.y, drawn->w, drawn->h};
            SDL_BlitSurface(drawn, nullptr, surface_, &at);
            SDL_FreeSurface(drawn);
            laid = true;
        }
    }
    if (laid) pixelsChanged();
}

void Texture::drawnInto() {
    pixelsChanged();
    if (!serialHandedOut_) return;
    serial_ = ++lastSerial;
    serialHandedOut_ = false;
}

void Texture::pixelsChanged() const {
    paintedColumns_.clear();
    soleTexelKnown_ = soleColourKnown_ = false;
    soleTexel_ = soleColour_ = std::nullopt;
    alphas_.clear();
    if (uploadedBy_) uploadedBy_->forget(this);
}

namespace {

// Columns [from, to) of a texel row, apart and in order.
using Spans = std::vector<std::pair<int, int>>;

// The painted columns of a texel row (its alphas four bytes apart), `clear` stepped over unread.
PaintedColumns paintedColumnsOf(const uint8_t* alpha, int width, const Spans& clear) {
    int first = 0, last = width - 1;
    for (size_t k = 0; first < width;) {
        while (k < clear.size() && clear[k].second <= first) ++k;
        if (k < clear.size() && clear[k].first <= first)
            first = clear[k].second;
        else if (alpha[first * 4] == 0)
            ++first;
        else
            break;
    }
    for (size_t k = clear.size(); last > first;) {
        while (k > 0 && clear[k - 1].first > last) --k;
        if (k > 0 && clear[k - 1].second > last)
            last = clear[k - 1].first - 1;
        else if (alpha[last * 4] == 0)
            --last;
        else
            break;
    }
    return {first, first < width ? last : first - 1};
}

}  // namespace

const std::vector<PaintedColumns>& Texture::paintedColumns() const {
    if (!paintedColumns_.empty() || height_ == 0) return paintedColumns_;
    paintedColumns_.reserve(size_t(height_));
    Spans clear;
    for (int y = 0; y < height_; ++y) {
        const auto* alpha = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + 3;
        // The pieces left to draw are clear: stepped over unread, the memory of a sheet's frames
        // not yet drawn is not touched.
        clear.clear();
        for (const Pending& p : pending_)
            if (y >= p.at.y && y < p.at.y + p.at.h && p.at.w > 0)
                clear.emplace_back(std::max(0, p.at.x), std::min(width_, p.at.x + p.at.w));
        std::sort(clear.begin(), clear.end());
        size_t apart = 0;
        for (const auto& span : clear) {
            if (apart > 0 && span.first <= clear[apart - 1].second)
                clear[apart - 1].second = std::max(clear[apart - 1].second, span.second);
            else
                clear[apart++] = span;
        }
        clear.resize(apart);
        if (!clear.empty()) {
            paintedColumns_.push_back(paintedColumnsOf(alpha, width_, clear));
            continue;
        }
        int first = 0, last = width_ - 1;
        while (first < width_ && alpha[first * 4] == 0) ++first;
        while (last > first && alpha[last * 4] == 0) --last;
        paintedColumns_.push_back({first, first < width_ ? last : first - 1});
    }
    return paintedColumns_;
}

std::optional<uint32_t> Texture::soleTexel() const {
    if (soleTexelKnown_) return soleTexel_;
    soleTexelKnown_ = true;
    if (width_ <= 0 || height_ <= 0) return soleTexel_;
    uint32_t first = 0;
    std::memcpy(&first, surface_->pixels, 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < width_; ++x) {
            uint32_t texel = 0;
            std::memcpy(&texel, row + x * 4, 4);
            if (texel != first) return soleTexel_;
        }
    }
    soleTexel_ = first;
    return soleTexel_;
}

std::optional<uint32_t> Texture::soleColour() const {
    if (soleColourKnown_) return soleColour_;
    soleColourKnown_ = true;
    if (width_ <= 0 || height_ <= 0) return soleColour_;
    auto colourOf = [](const uint8_t* texel) {  // bytes R, G, B, A
        const uint8_t bytes[4] = {texel[0], texel[1], texel[2], 0};
        uint32_t word = 0;
        std::memcpy(&word, bytes, 4);
        return word;
    };
    const uint32_t first = colourOf(static_cast<const uint8_t*>(surface_->pixels));
    for (int y = 0; y < height_; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < width_; ++x)
            if (colourOf(row + x * 4) != first) return soleColour_;
    }
    soleColour_ = first;
    return soleColour_;
}

const std::vector<uint8_t>& Texture::alphas() const {
    if (!alphas_.empty()) return alphas_;
    alphas_.assign(size_t(width_) * size_t(height_) + 16, 0);
    uint8_t* out = alphas_.data();
    for (int y = 0; y < height_; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < width_; ++x) *out++ = row[x * 4 + 3];
    }
    return alphas_;
}

TexturePtr copyOf(const Texture& t) {
    t.drawAllPending();
    return std::make_shared<Texture>(SDL_DuplicateSurface(t.surface()));
}

std::optional<PaintedShare> paintedShare(const Texture& t, TextureRegion r) {
    if (r.w <= 0 || r.h <= 0) r = {0, 0, double(t.pixelWidth()), double(t.pixelHeight())};
    const int x0 = std::max(0, int(r.x)), y0 = std::max(0, int(r.y));
    const int x1 = std::min(int(r.x + r.w), t.pixelWidth());
    const int y1 = std::min(int(r.y + r.h), t.pixelHeight());
    t.drawPending(r);
    SDL_Surface* s = t.surface();
    int left = x1, top = y1, right = x0 - 1, bottom = y0 - 1;
    SDL_LockSurface(s);
    // Every other pixel each way finds the drawing's edge to within two pixels at a quarter of
    // the reads.
    for (int y = y0; y < y1; y += 2) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = x0; x < x1; x += 2)
            if (row[4 * x + 3] >= 128) {  // bytes R, G, B, A
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    SDL_UnlockSurface(s);
    if (right < left || bottom < top) return std::nullopt;
    return PaintedShare{(left - r.x) / r.w, (top - r.y) / r.h,
                        std::min(1.0, (right + 2 - r.x) / r.w),
                        std::min(1.0, (bottom + 2 - r.y) / r.h)};
}

}  // namespace engine
