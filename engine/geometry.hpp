// Points, axis-aligned bounds and 2D affine transforms in content units.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Point {
    double x = 0;
    double y = 0;
};

// Axis-aligned box; an empty box has no extent and contributes nothing to a union.
struct Bounds {
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    bool empty() const { return xMin > xMax || yMin > yMax; }
    double width() const { return empty() ? 0 : xMax - xMin; }
    double height() const { return empty() ? 0 : yMax - yMin; }
    void add(Point p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void add(const Bounds& o) {
        if (o.empty()) return;
        add(Point{o.xMin, o.yMin});
        add(Point{o.xMax, o.yMax});
    }
    bool contains(Point p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
};

// p' = (a*x + c*y + tx, b*x + d*y + ty). Angles are degrees, clockwise on screen (y down).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform rotate(double degrees) {
        if (degrees == 0) return {};
        double r = degrees * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // this ∘ o: apply o first, then this.
    Transform operator*(const Transform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Transform inverse() const {
        double det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Bounds of a transformed box: the box of its four transformed corners.
    Bounds apply(const Bounds& box) const {
        Bounds out;
        if (box.empty()) return out;
        out.add(apply(Point{box.xMin, box.yMin}));
        out.add(apply(Point{box.xMax, box.yMin}));
        out.add(apply(Point{box.xMin, box.yMax}));
        out.add(apply(Point{box.xMax, box.yMax}));
        return out;
    }
    double rotationDegrees() const { return std::atan2(b, a) * 180.0 / M_PI; }
};

}  // namespace engine
