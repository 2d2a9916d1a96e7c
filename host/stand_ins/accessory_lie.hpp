// Draws two accessories as they lie on their rails, where the slot's boxes would draw them off
// it:
// - an under-barrel launcher: the slot stands its leaf sight's box between the rail and the
//   launcher's top, so the box hangs below the rail by that much; the launcher is drawn up
//   against the rail, its mount clamped on it and the tube hanging just below, and drawn short of
//   the magazine behind it, its rear ending ahead of the magazine as a real one ends ahead of the
//   well;
// - a flip-up sight the slot folds by a quarter turn: turned, its upright drawing would stand on
//   its side edge; folded it is drawn lying flat on its base along the rail, the leaf laid down
//   towards where the turn laid its top, and upright again when it stands unturned.
// Each keeps its box, measure and touches as the slot gives them; the launcher's drawing is
// shown in a pose, so a finger on it finds the launcher, and its shadow lies as it does.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInAccessoryLies {
  public:
    // A part drawn as a stand-in in `look`: kept where it is a launcher or a flip-up sight.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws every launcher and flip-up sight as it was drawn.
    void takeAway();
    // Draws every launcher against its rail and every turned flip-up sight lying folded; every
    // other as it was drawn. `withRail` says how far (content units, down positive) a part is to
    // be drawn moved with the rail it hangs from, after this settle: the launcher is kept off the
    // magazine where it will be drawn, not where its box stands.
    void settle(const Parts& parts, engine::Assets& assets,
                const std::function<double(const engine::DisplayObject&)>& withRail);
    // Whether the last settle drew `part` away from its box: its shadow lies as it does.
    bool lays(const engine::DisplayObject& part) const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        StandInLook look;
        engine::TexturePtr own;  // its drawing as the shape stands upright in its box
        bool posed = false;
        std::optional<double> room;           // a launcher's length beside the magazine
        std::optional<engine::Point> roomAt;  // the rail point it was worked out at
    };
    std::vector<Drawn> drawn_;
};

// How a launcher `width` by `height` (its box on the content area, its front at the left) is
// drawn against its rail: its drawing raised by `gap` (its top that far below the rail line) and
// drawn no further back than `room` from its front (none: as long as its box); as a pose in
// shares of its box, none where it is drawn as its box stands.
std::optional<engine::Transform> launcherPose(double width, double height, double gap,
                                              std::optional<double> room);

}  // namespace host
