// Where a moving part paints over its travel, sampled half a unit apart in each of its poses,
// and whether a closed outline (a guard's loop) lies over any of it. The outline is asked row by
// row, its crossings of each row worked out once, and only the samples it can reach are read
// from the part's drawing, each once however many outlines are tried.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/geometry.hpp"

namespace host {

class SweptGrid {
  public:
    using Paints = std::function<bool(engine::Point)>;
    // The part in one more pose: `box` is where it stands on the content area, sampled from its
    // top-left corner half a unit apart to its far sides, `paints` whether it paints at a point.
    void addPose(const engine::Bounds& box, Paints paints);
    // Whether a sample the part paints, within `among` (its sides included), lies inside
    // `outline` or a unit across, up or down from a point inside it (where its edge's smoothing
    // still paints): inside by the even-odd rule along a ray to the right.
    bool meets(const std::vector<engine::Point>& outline, const engine::Bounds& among);

  private:
    struct Pose {
        std::vector<double> xs, ys;  // the samples' columns and rows, as the part is walked
        Paints paints;
        std::vector<int8_t> read;  // per sample: not read yet (-1), paints (1) or not (0)
    };
    bool paintedAt(Pose& pose, size_t row, size_t column);
    std::vector<Pose> poses_;
    // Where the outline being tried crosses each row of the pose being walked, once asked, and
    // a height between rows: buffers kept from pose to pose and outline to outline.
    std::vector<std::vector<double>> rowCrossings_;
    std::vector<bool> rowCrossed_;
    std::vector<double> crossings_;
};

}  // namespace host
