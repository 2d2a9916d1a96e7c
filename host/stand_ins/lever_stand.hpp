// Stands a bolt-action rifle's safety lever up from its pivot. Its layout turns the lever about a
// pivot near the top of its box, the box hanging down from it behind the trigger, where the
// lever drawn in it would lie across the trigger's pull. The real lever stands on the side of the
// receiver's rear above the trigger, rocked fore and aft by the thumb: drawn so (its hub on the
// pivot, its arm up over the receiver), it turns with the part through its positions, clear of
// the trigger. The part's box, and so its touch area, stays as the layout gives it.
#pragma once

#include <memory>
#include <vector>

#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class StandInLeverStand {
  public:
    // A drawn part: one drawn as "safety_lever" is stood up from its pivot.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Stands each lever up from its pivot: the pose depends on the part's box and pivot alone.
    void settle();
    // Whether the last settle drew `part` elsewhere than its box (its shadow follows it).
    bool places(const engine::DisplayObject& part) const;

  private:
    std::vector<std::weak_ptr<engine::Image>> drawn_;
};

}  // namespace host
