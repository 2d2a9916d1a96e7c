// Names everything a drawing is made from, so that a piece drawn for where the parts stand (a
// join, a magazine drawn round its rounds) is drawn again only when they stand elsewhere.
#pragma once

#include <cmath>
#include <concepts>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/assets.hpp"
#include "engine/geometry.hpp"
#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

// Every field of `d`, in the order ShapeDetail declares them. They are bound by position, all
// of them: a field added to ShapeDetail and not here stops this from compiling, so that no
// drawing keyed by its detail leaves a field out.
template <class Detail>
requires std::same_as<std::remove_const_t<Detail>, ShapeDetail>
auto detailFields(Detail& d) {
    auto& [count, turn, guardBottom, guardFront, guardRear, guardBowClear, guardTop, gripBack,
           gripBackTop, gripBackFoot, gripPast, reachAhead, neckFoot, wristTop, wristStep,
           wristLevelTo, strutFrom, openFrom, tubeTop, tubeBottom, tubeEnd, saddleFrom, saddleTo,
           saddleTop, saddleFoot, hingeX, hingeY, frontPostFoot, rearPostFoot, seatFrom, seatTo,
           seatTop, combTop, guardless, drawnGuardRear, swingFrom, swingTo, magazineFrom,
           magazineTo, inletTop, knuckleX, knuckleY, knuckleRadius, armRear, footFront, footRear,
           footBox, footFrontWidth, footRearWidth, handleRoot, bareTip, knobAhead, knobSize,
           knobRise, tubeFrom, tubeTo, ringAt, extended] = d;
    return std::tie(count, turn, guardBottom, guardFront, guardRear, guardBowClear, guardTop,
                    gripBack, gripBackTop, gripBackFoot, gripPast, reachAhead, neckFoot, wristTop,
                    wristStep, wristLevelTo, strutFrom, openFrom, tubeTop, tubeBottom, tubeEnd,
                    saddleFrom, saddleTo, saddleTop, saddleFoot, hingeX, hingeY, frontPostFoot,
                    rearPostFoot, seatFrom, seatTo, seatTop, combTop, guardless, drawnGuardRear,
                    swingFrom, swingTo, magazineFrom, magazineTo, inletTop, knuckleX, knuckleY,
                    knuckleRadius, armRear, footFront, footRear, footBox, footFrontWidth,
                    footRearWidth, handleRoot, bareTip, knobAhead, knobSize, knobRise, tubeFrom,
                    tubeTo, ringAt, extended);
}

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
    // Every number and switch a shape reads beyond its box (detailFields), so that two parts
    // drawn alike in all but one (a grip whose guard ends deeper) keep a drawing each: each field
    // that is not zero as its place and value, then an end, so that most parts (no detail but a
    // count) add little.
    DrawingKey& operator<<(const ShapeDetail& d) {
        size_t place = 0;
        std::apply([&](const auto&... field) { (putField(place++, double(field)), ...); },
                   detailFields(d));
        return put({-1});
    }

    const std::string& text() const { return text_; }

  private:
    // A run of numbers laid out first and added at once: a key is made for every part drawn.
    DrawingKey& put(std::initializer_list<double> values) {
        text_.append(reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(double));
        return *this;
    }
    void putField(size_t place, double value) {
        if (value != 0 || std::signbit(value)) put({double(place), value});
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
