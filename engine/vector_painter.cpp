#include "engine/vector_painter.hpp"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/assets.hpp"

namespace engine {

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// One pixel of an RGBA32 surface (R, G, B, A bytes in memory) as the word that holds them.
uint32_t rgbaWord(unsigned r, unsigned g, unsigned b, unsigned a) {
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    return r << 24 | g << 16 | b << 8 | a;
#else
    return a << 24 | b << 16 | g << 8 | r;
#endif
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
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cr_ = cairo_create(surface_);
    // Units map onto the rounded pixel size exactly, so a shape drawn to the edges fills it.
    cairo_scale(cr_, pw / w_, ph / h_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

VectorPainter::~VectorPainter() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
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
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void VectorPainter::stroke(Color color, double width, bool keep) {
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_set_line_width(cr_, std::max(width, 0.0));
    keep ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void VectorPainter::clip() {
    cairo_clip(cr_);
}

void VectorPainter::erase() {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void VectorPainter::save() {
    cairo_save(cr_);
}
void VectorPainter::restore() {
    cairo_restore(cr_);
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

SDL_Surface* VectorPainter::toSurface() const {
    cairo_surface_flush(surface_);
    const int pw = cairo_image_surface_get_width(surface_);
    const int ph = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < ph; ++y) {
        // Cairo keeps native-endian 0xAARRGGBB words with colour premultiplied by alpha; the
        // surface takes R, G, B, A bytes in memory order. Each pixel is written as one word:
        // most of a drawing is either clear or solid, and those need no arithmetic.
        const auto* in = reinterpret_cast<const uint32_t*>(data + y * stride);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < pw; ++x) {
            const uint32_t v = in[x];
            const unsigned a = v >> 24;
            unsigned r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
            // Only the anti-aliased edge is partly covered: the body needs no division.
            if (a != 255 && a != 0) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            out[x] = rgbaWord(r, g, b, a);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace engine
