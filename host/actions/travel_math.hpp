// Where a part stands along its travel: the share of the way between two values, and the value
// at a share of the way.
#pragma once

namespace host {

inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// The share of the way from `from` to `to` that `v` stands at; 1 where the travel is nothing.
inline double fraction(double v, double from, double to) {
    return to != from ? (v - from) / (to - from) : 1;
}

}  // namespace host
