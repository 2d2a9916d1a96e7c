#include "engine/vector_painter.hpp"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/assets.hpp"

#if defined(__SSE2__) && defined(__x86_64__) && SDL_BYTEORDER == SDL_LIL_ENDIAN
#define VECTOR_PAINTER_SSE2 1
#include <emmintrin.h>
#endif

namespace engine {

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// The largest coverage mask a thread keeps for the next gradient fill: a large part's box.
constexpr size_t kKeptCoverageBytes = size_t(4) << 20;

// One pixel of an RGBA32 surface (R, G, B, A bytes in memory) as the word that holds them.
uint32_t rgbaWord(unsigned r, unsigned g, unsigned b, unsigned a) {
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    return r << 24 | g << 16 | b << 8 | a;
#else
    return a << 24 | b << 16 | g << 8 | r;
#endif
}

// One pixel as cairo keeps it (a native-endian 0xAARRGGBB word, colour premultiplied by alpha)
// as the word an RGBA32 surface holds (bytes R, G, B, A in memory, straight alpha).
uint32_t straightRgba(uint32_t v) {
    const unsigned a = v >> 24;
    unsigned r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
    // Only the anti-aliased edge is partly covered: the body needs no division.
    if (a != 255 && a != 0) {
        r = std::min(255u, (r * 255 + a / 2) / a);
        g = std::min(255u, (g * 255 + a / 2) / a);
        b = std::min(255u, (b * 255 + a / 2) / a);
    }
    return rgbaWord(r, g, b, a);
}

// A row of pixels turned from cairo's words to the surface's where they lie. Most of a drawing
// is clear or solid, whose colour needs no division: four such pixels at a time only trade their
// red and blue bytes, where the machine puts a word's low byte first.
void toStraightRgba(uint32_t* row, int w) {
    int x = 0;
#if defined(VECTOR_PAINTER_SSE2)
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    const __m128i keep = _mm_set1_epi32(int(0xff00ff00u)), low = _mm_set1_epi32(0xff);
    for (; x + 4 <= w; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i v = _mm_loadu_si128(at);
        const __m128i alpha = _mm_and_si128(v, alphaMask);
        const __m128i clearOrSolid = _mm_or_si128(_mm_cmpeq_epi32(alpha, alphaMask),
                                                  _mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
        if (_mm_movemask_epi8(clearOrSolid) != 0xffff) {
            for (int i = x; i < x + 4; ++i) row[i] = straightRgba(row[i]);
            continue;
        }
        const __m128i red = _mm_and_si128(_mm_srli_epi32(v, 16), low);
        const __m128i blue = _mm_slli_epi32(_mm_and_si128(v, low), 16);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(v, keep), _mm_or_si128(red, blue)));
    }
#endif
    for (; x < w; ++x) row[x] = straightRgba(row[x]);
}

int pixels(double units, double scale) {
    const double px = std::round(units * scale);
    return px >= 1 ? int(std::min(px, double(kMaxTexturePixels))) : 1;
}

// More pixels a unit than a texture has on a side draw nothing finer: every picture is cut to
// that side.
double painterScale(double pixelsPerUnit) {
    return pixelsPerUnit > 0 ? std::min(pixelsPerUnit, double(kMaxTexturePixels)) : 1;
}

// A side of at least one pixel, finite.
double painterSide(double units, double scale) {
    return units > 0 && std::isfinite(units) ? std::max(units, 1 / scale) : 1;
}
}  // namespace

VectorPainter::VectorPainter(double w, double h, double pixelsPerUnit)
    : scale_(painterScale(pixelsPerUnit)) {
    w_ = painterSide(w, scale_);
    h_ = painterSide(h, scale_);
    const int pw = pixels(w_, scale_), ph = pixels(h_, scale_);
    pixel_ = 1 / scale_;
    if (w_ * scale_ > kMaxTexturePixels) pixel_ = std::max(pixel_, w_ / pw);
    if (h_ * scale_ > kMaxTexturePixels) pixel_ = std::max(pixel_, h_ / ph);
    // Cairo draws straight into the pixels of the surface handed over at the end, which toSurface
    // then turns to straight alpha where they lie: no second picture to fill and copy. SDL
    // clears them, as cairo's own pictures start: the first shape lands over nothing either way.
    // Memory left to the system to clear (calloc) costs more here: cairo reads a pixel before it
    // draws over it, and a page first read and then written stops the program twice.
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
    if (picture_) {
        surface_ =
            cairo_image_surface_create_for_data(static_cast<unsigned char*>(picture_->pixels),
                                                CAIRO_FORMAT_ARGB32, pw, ph, picture_->pitch);
        cr_ = cairo_create(surface_);
    } else {
        cr_ = cairo_create(nullptr);  // a context in error: every call draws nothing
    }
    // Units map onto the rounded pixel size exactly, so a shape drawn to the edges fills it.
    cairo_scale(cr_, pw / w_, ph / h_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

VectorPainter::~VectorPainter() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    SDL_FreeSurface(picture_);
}

void VectorPainter::moveTo(double x, double y) {
    cairo_move_to(cr_, x, y);
}
void VectorPainter::lineTo(double x, double y) {
    cairo_line_to(cr_, x, y);
}
void VectorPainter::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
}
void VectorPainter::arc(double cx, double cy, double r, double fromDeg, double toDeg) {
    if (!(r > 0)) return;
    if (toDeg >= fromDeg)
        cairo_arc(cr_, cx, cy, r, fromDeg * kRadiansPerDegree, toDeg * kRadiansPerDegree);
    else
        cairo_arc_negative(cr_, cx, cy, r, fromDeg * kRadiansPerDegree, toDeg * kRadiansPerDegree);
}
void VectorPainter::close() {
    cairo_close_path(cr_);
}
void VectorPainter::rect(double x, double y, double w, double h) {
    if (w > 0 && h > 0) cairo_rectangle(cr_, x, y, w, h);
}

void VectorPainter::roundedRect(double x, double y, double w, double h, double r) {
    if (!(w > 0 && h > 0)) return;
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    if (r <= 0) return rect(x, y, w, h);
    cairo_new_sub_path(cr_);
    arc(x + w - r, y + r, r, -90, 0);
    arc(x + w - r, y + h - r, r, 0, 90);
    arc(x + r, y + h - r, r, 90, 180);
    arc(x + r, y + r, r, 180, 270);
    close();
}

void VectorPainter::ellipse(double cx, double cy, double rx, double ry) {
    if (!(rx > 0 && ry > 0)) return;
    cairo_new_sub_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr_);
    close();
}

void VectorPainter::polygon(std::initializer_list<Point> points) {
    polygon(std::vector<Point>(points));
}

void VectorPainter::polygon(const std::vector<Point>& points) {
    if (points.size() < 2) return;
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
    close();
}

void VectorPainter::newPath() {
    cairo_new_path(cr_);
}

void VectorPainter::setEvenOdd(bool evenOdd) {
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void VectorPainter::setSource(const Paint& paint) {
    if (paint.stops.empty()) {
        const Color& c = paint.color;
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
        return;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(paint.x0, paint.y0, paint.x1, paint.y1);
    for (const GradientStop& s : paint.stops)
        cairo_pattern_add_color_stop_rgba(p, std::clamp(s.at, 0.0, 1.0), s.color.r, s.color.g,
                                          s.color.b, s.color.a);
    cairo_set_source(cr_, p);
    cairo_pattern_destroy(p);
}

void VectorPainter::fill(const Paint& paint, bool keep) {
    setSource(paint);
    if (!paint.stops.empty() && fillThroughCoverage(keep)) return;
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

// A gradient filled straight into the picture is composited a run of pixels at a time, and each
// composite of a gradient costs a fixed setup (pixman clears a scanline buffer of several KiB
// every time): most of a drawing's time. The path's coverage drawn first as an alpha mask, with
// a flat colour that needs no compositing, lets the gradient go through it in one composite over
// the path's box: the same coverage meets the same gradient in the same arithmetic. A gradient
// running down the picture comes out the same to the bit; one running across it may differ by a
// step of one in a channel on a pixel here and there, as pixman works out a row's colours from
// where its run starts, to the last bit of the gradient's position. Clipped drawing keeps cairo's
// own way (the clip would mask twice).
bool VectorPainter::fillThroughCoverage(bool keep) {
    if (clipped_ || !surface_ || cairo_get_operator(cr_) != CAIRO_OPERATOR_OVER) return false;
    // The path and its box in pixels: the path is kept in pixel coordinates, so an integer shift
    // moves it onto the mask exactly.
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    double x0, y0, x1, y1;
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    const int left = std::max(0, int(std::floor(x0))), top = std::max(0, int(std::floor(y0)));
    const int right = std::min(cairo_image_surface_get_width(surface_), int(std::ceil(x1)));
    const int bottom = std::min(cairo_image_surface_get_height(surface_), int(std::ceil(y1)));
    if (right <= left || bottom <= top) {
        cairo_restore(cr_);
        if (!keep) cairo_new_path(cr_);
        return true;
    }
    const int w = right - left, h = bottom - top;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
    // One mask for every fill of the thread, grown to the largest box and cleared where drawn;
    // a box past a part's usual size gets a mask of its own, so as not to be held on to.
    const size_t bytes = size_t(stride) * size_t(h);
    thread_local std::vector<unsigned char> kept;
    std::vector<unsigned char> once;
    std::vector<unsigned char>& coverage = bytes <= kKeptCoverageBytes ? kept : once;
    if (coverage.size() < bytes) coverage.resize(bytes);
    std::fill_n(coverage.begin(), bytes, 0);
    cairo_surface_t* mask =
        cairo_image_surface_create_for_data(coverage.data(), CAIRO_FORMAT_A8, w, h, stride);
    cairo_t* m = cairo_create(mask);
    cairo_path_t* path = cairo_copy_path(cr_);
    cairo_translate(m, -left, -top);
    cairo_append_path(m, path);
    cairo_path_destroy(path);
    cairo_set_fill_rule(m, cairo_get_fill_rule(cr_));
    cairo_set_tolerance(m, cairo_get_tolerance(cr_));
    cairo_set_antialias(m, cairo_get_antialias(cr_));
    cairo_fill(m);
    const bool drawn = cairo_status(m) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(m);
    cairo_surface_flush(mask);
    if (drawn) cairo_mask_surface(cr_, mask, left, top);
    cairo_surface_destroy(mask);
    cairo_restore(cr_);
    if (drawn && !keep) cairo_new_path(cr_);
    return drawn;
}

void VectorPainter::stroke(Color color, double width, bool keep) {
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_set_line_width(cr_, std::max(width, 0.0));
    keep ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void VectorPainter::coarseEdges() {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_FAST);
}

void VectorPainter::clip() {
    cairo_clip(cr_);
    clipped_ = true;
}

void VectorPainter::erase() {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void VectorPainter::save() {
    cairo_save(cr_);
    savedClipped_.push_back(clipped_);
}
void VectorPainter::restore() {
    cairo_restore(cr_);
    if (savedClipped_.empty()) return;
    clipped_ = savedClipped_.back();
    savedClipped_.pop_back();
}
void VectorPainter::translate(double dx, double dy) {
    cairo_translate(cr_, dx, dy);
}
void VectorPainter::rotate(double degrees) {
    cairo_rotate(cr_, degrees * kRadiansPerDegree);
}
void VectorPainter::scale(double sx, double sy) {
    if (sx != 0 && sy != 0) cairo_scale(cr_, sx, sy);
}

SDL_Surface* VectorPainter::toSurface() {
    if (!picture_) return nullptr;
    cairo_destroy(cr_);
    cr_ = cairo_create(nullptr);
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    SDL_Surface* s = std::exchange(picture_, nullptr);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        toStraightRgba(reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch),
                       s->w);
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace engine
