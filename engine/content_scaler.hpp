// Letterbox scaling of the content area onto a window of any size.
#pragma once

#include "engine/geometry.hpp"

namespace engine {

class ContentScaler {
  public:
    ContentScaler(double contentW = 1280, double contentH = 720) : cw_(contentW), ch_(contentH) {}
    // The whole content area fits, scaled uniformly and centred; bars fill the rest.
    void setWindowSize(int w, int h);
    double contentWidth() const { return cw_; }
    double contentHeight() const { return ch_; }
    double scale() const { return scale_; }  // window pixels per content unit
    double offsetX() const { return ox_; }
    double offsetY() const { return oy_; }
    Point windowToContent(Point p) const { return {(p.x - ox_) / scale_, (p.y - oy_) / scale_}; }
    Point contentToWindow(Point p) const { return {p.x * scale_ + ox_, p.y * scale_ + oy_}; }
    Transform toWindow() const {
        return Transform::translate(ox_, oy_) * Transform::scale(scale_, scale_);
    }

  private:
    double cw_, ch_;
    double scale_ = 1, ox_ = 0, oy_ = 0;
};

}  // namespace engine
