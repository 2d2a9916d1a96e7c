// A belt-fed rifle's belt box hangs under the receiver ahead of its trigger group: the trigger,
// its guard and the pistol grip stand behind the box's rear wall. A layout that sizes the box
// long enough to reach back under the trigger would have the box seen in the guard's opening,
// where the finger goes: the box is drawn in the front of its own box, its rear wall a guard's
// room ahead of the trigger's face, its box and touch area kept.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInBeltBoxAhead {
  public:
    // A drawn magazine: only a belt box is drawn short.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Gives each box its own drawing back.
    void takeAway();
    // Draws short each box under `root` whose drawing reaches back past the trigger's face down
    // the trigger's height, the gun's magazine read seated on its path (in the gun, out of it or
    // never put in). The box keeps the length it was first drawn at wherever it goes after
    // (dropped, away from the gun), as a real box keeps its own.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        engine::TexturePtr own;
        StandInLook look;
        std::optional<double> rear;  // where its rear wall stands, from its box's front
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
