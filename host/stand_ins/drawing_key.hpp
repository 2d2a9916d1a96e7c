// Names everything a drawing is made from, so that a piece drawn for where the parts stand (a
// join, a magazine drawn round its rounds) is drawn again only when they stand elsewhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"
#include "host/stand_ins/finish.hpp"

namespace host {

class DrawingKey {
  public:
    // Room made once for the numbers of a shade and a box or two.
    explicit DrawingKey(std::string_view what) {
        text_.reserve(what.size() + 32 * sizeof(double));
        text_ = what;
    }

    // A number as its bytes: exact, and cheap enough for every part of every build.
    DrawingKey& operator<<(double v) {
        text_.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    DrawingKey& operator<<(std::string_view s) {
        *this << double(s.size());
        text_ += s;
        return *this;
    }
    DrawingKey& operator<<(engine::Point p) { return *this << p.x << p.y; }
    DrawingKey& operator<<(const engine::Bounds& b) {
        return *this << b.xMin << b.yMin << b.xMax << b.yMax;
    }
    DrawingKey& operator<<(const std::vector<engine::Point>& points) {
        *this << double(points.size());
        for (engine::Point p : points) *this << p;
        return *this;
    }
    DrawingKey& operator<<(const engine::Color& c) { return *this << c.r << c.g << c.b << c.a; }
    DrawingKey& operator<<(const Shade& s) {
        return *this << s.base << s.light << s.dark << s.edge << s.gloss << (s.grain ? 1.0 : 0.0);
    }

    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace host
