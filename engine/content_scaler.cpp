#include "engine/content_scaler.hpp"

#include <algorithm>

namespace engine {

void ContentScaler::setWindowSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    scale_ = std::min(w / cw_, h / ch_);
    ox_ = (w - cw_ * scale_) / 2;
    oy_ = (h - ch_ * scale_) / 2;
}

}  // namespace engine
