// Where some display objects stand, kept while they are moved into a pose to be measured and
// given back when the keeper goes.
#pragma once

#include <vector>

#include "engine/display_object.hpp"

namespace host {

class PoseKeeper {
  public:
    PoseKeeper() = default;
    PoseKeeper(const PoseKeeper&) = delete;
    PoseKeeper& operator=(const PoseKeeper&) = delete;
    ~PoseKeeper() {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            it->object->x = it->x;
            it->object->y = it->y;
            it->object->rotation = it->rotation;
            it->object->anchorX = it->anchorX;
            it->object->anchorY = it->anchorY;
            it->object->xScale = it->xScale;
            it->object->yScale = it->yScale;
        }
    }

    // Null is passed over, so a part the gun lacks needs no test.
    void keep(engine::DisplayObject* o) {
        if (o)
            kept_.push_back(
                {o, o->x, o->y, o->rotation, o->anchorX, o->anchorY, o->xScale, o->yScale});
    }

  private:
    struct Pose {
        engine::DisplayObject* object;
        double x, y, rotation, anchorX, anchorY, xScale, yScale;
    };
    std::vector<Pose> kept_;
};

}  // namespace host
