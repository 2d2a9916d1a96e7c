// Anti-aliased vector drawing into a new picture: paths of lines, curves and arcs filled with
// flat colours or gradients and stroked, in the picture's own units (content units, scaled to
// pixels), so that drawn stand-ins keep their look on scaled windows.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/geometry.hpp"

struct SDL_Surface;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// A colour at a place along a gradient, 0 at its start and 1 at its end.
struct GradientStop {
    double at = 0;
    Color color;
};

// What fills a path: one colour, or a linear gradient from (x0, y0) to (x1, y1).
struct Paint {
    Color color;
    std::vector<GradientStop> stops;  // empty: the flat colour
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Paint flat(Color c) { return {c, {}, 0, 0, 0, 0}; }
    static Paint linear(double x0, double y0, double x1, double y1,
                        std::vector<GradientStop> stops) {
        return {{}, std::move(stops), x0, y0, x1, y1};
    }
};

class VectorPainter {
  public:
    // A picture w x h units big at `pixelsPerUnit` (its pixel size rounded, at least 1 x 1),
    // fully transparent. A side narrower than a pixel is drawn one pixel wide (width() and
    // height() say so): a side of 1e-300 units would otherwise scale its units to pixels by
    // 1e300, past what the rasteriser's arithmetic holds, and an arc drawn there never ends.
    VectorPainter(double w, double h, double pixelsPerUnit);
    ~VectorPainter();
    VectorPainter(const VectorPainter&) = delete;
    VectorPainter& operator=(const VectorPainter&) = delete;

    double width() const { return w_; }
    double height() const { return h_; }
    // Units per pixel: the finest line worth drawing. A picture larger than a texture may be is
    // drawn into the largest one, whose pixels then cover more units than the scale says.
    double pixel() const { return pixel_; }

    // The current path. Angles in degrees, clockwise from the positive x axis (y points down).
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void arc(double cx, double cy, double r, double fromDeg, double toDeg);
    void close();
    void rect(double x, double y, double w, double h);
    // A rectangle with corners rounded by r (clamped to half the shorter side).
    void roundedRect(double x, double y, double w, double h, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void polygon(std::initializer_list<Point> points);
    void polygon(const std::vector<Point>& points);
    void newPath();
    // Holes: with even-odd filling a path drawn inside another cuts it out.
    void setEvenOdd(bool evenOdd);

    // Paint the current path and forget it, unless `keep`.
    void fill(const Paint& paint, bool keep = false);
    void stroke(Color color, double width, bool keep = false);
    // Later drawing only inside the current path (until restore); the path is forgotten.
    void clip();
    // Punch the current path out of what is drawn (transparent there); the path is forgotten.
    void erase();

    // Edges smoothed over fewer samples, until restore: for fine texture over a body, where
    // the exact coverage of each line's edge is not seen.
    void coarseEdges();

    void save();
    void restore();
    void translate(double dx, double dy);
    void rotate(double degrees);
    void scale(double sx, double sy);

    // The picture as an RGBA32 surface (straight alpha, the caller owns it). The drawing ends
    // here: the pixels drawn are handed over, and the painter draws nothing more (null again).
    SDL_Surface* toSurface();

  private:
    void setSource(const Paint& paint);
    bool fillThroughCoverage(bool keep);

    double w_, h_, scale_, pixel_;
    SDL_Surface* picture_ = nullptr;  // the pixels cairo draws into, until handed over
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    // Whether drawing is clipped now, and as it was at each save still open.
    bool clipped_ = false;
    std::vector<bool> savedClipped_;
};

}  // namespace engine
