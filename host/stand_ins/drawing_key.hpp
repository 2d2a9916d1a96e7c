// Names everything a drawing is made from, so that a piece drawn for where the parts stand (a
// join, a magazine drawn round its rounds) is drawn again only when they stand elsewhere.
#pragma once

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/geometry.hpp"
#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class DrawingKey {
  public:
    // Room made once for the numbers of a shade and a box or two.
    explicit DrawingKey(std::string_view what) {
        text_.reserve(what.size() + 32 * sizeof(double));
        text_ = what;
    }

    // A number as its bytes: exact, and cheap enough for every part of every build.
    DrawingKey& operator<<(double v) { return put({v}); }
    DrawingKey& operator<<(std::string_view s) {
        *this << double(s.size());
        text_ += s;
        return *this;
    }
    DrawingKey& operator<<(engine::Point p) { return put({p.x, p.y}); }
    DrawingKey& operator<<(const engine::Bounds& b) {
        return put({b.xMin, b.yMin, b.xMax, b.yMax});
    }
    DrawingKey& operator<<(const std::vector<engine::Point>& points) {
        *this << double(points.size());
        for (engine::Point p : points) *this << p;
        return *this;
    }
    DrawingKey& operator<<(const engine::Color& c) { return put({c.r, c.g, c.b, c.a}); }
    DrawingKey& operator<<(const Shade& s) {
        return put({s.base.r, s.base.g, s.base.b, s.base.a, s.light.r, s.light.g, s.light.b,
                    s.light.a, s.dark.r, s.dark.g, s.dark.b, s.dark.a, s.edge.r, s.edge.g, s.edge.b,
                    s.edge.a, s.gloss, s.grain ? 1.0 : 0.0});
    }
    // Every number and switch a shape reads beyond its box, so that two parts drawn alike in all
    // but one (a grip whose guard ends deeper) keep a drawing each: each field that is not zero
    // as its place and value, then an end, so that most parts (no detail but a count) add
    // little. A field added to ShapeDetail is added here.
    DrawingKey& operator<<(const ShapeDetail& d) {
        const double fields[] = {double(d.count),  d.turn,           d.guardBottom,
                                 d.guardFront,     d.guardRear,      d.guardBowClear ? 1.0 : 0.0,
                                 d.guardTop,       d.gripBack,       d.gripBackTop,
                                 d.gripBackFoot,   d.gripPast,       d.reachAhead,
                                 d.neckFoot,       d.wristTop,       d.wristStep,
                                 d.wristLevelTo,   d.strutFrom,      d.openFrom,
                                 d.tubeTop,        d.tubeBottom,     d.tubeEnd,
                                 d.saddleFrom,     d.saddleTo,       d.saddleTop,
                                 d.saddleFoot,     d.hingeX,         d.hingeY,
                                 d.frontPostFoot,  d.rearPostFoot,   d.guardless ? 1.0 : 0.0,
                                 d.drawnGuardRear, d.swingFrom,      d.swingTo,
                                 d.magazineFrom,   d.magazineTo,     d.inletTop,
                                 d.knuckleX,       d.knuckleY,       d.knuckleRadius,
                                 d.armRear,        d.footFront,      d.footRear,
                                 d.footBox,        d.footFrontWidth, d.footRearWidth,
                                 d.handleRoot,     d.bareTip,        d.knobAhead,
                                 d.knobSize,       d.knobRise,       d.tubeFrom,
                                 d.tubeTo,         d.ringAt,         d.extended ? 1.0 : 0.0};
        for (size_t i = 0; i < std::size(fields); ++i)
            if (fields[i] != 0 || std::signbit(fields[i])) put({double(i), fields[i]});
        return put({-1});
    }

    const std::string& text() const { return text_; }

  private:
    // A run of numbers laid out first and added at once: a key is made for every part drawn.
    DrawingKey& put(std::initializer_list<double> values) {
        text_.append(reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(double));
        return *this;
    }
    std::string text_;
};

// `look`'s shape drawn `w` by `h` units as the look draws it, kept under `key`.
inline engine::TexturePtr drawnAsLooked(engine::Assets& assets, const DrawingKey& key,
                                        const StandInLook& look, double w, double h) {
    return assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
        return drawShape(look.shape, look.shade, look.detail, dw, dh, ppu);
    });
}

}  // namespace host
