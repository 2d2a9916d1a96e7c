// Keeps what is fitted on a rail hung from the rail as it is drawn. A rail the stand-ins draw
// away from its box (a bottom rail raised onto its hand guard's underside) carries its
// accessories with it: each piece a slot draws (the accessory, its mount and legs, its beam) is
// drawn moved by the same offset, so the clamp stays on the rail. The slot's boxes, anchors and
// touches stay where the layout placed them; a finger finds the moved drawing as it finds any
// part drawn away from its box.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/shapes.hpp"

namespace host {

class StandInRailHangs {
  public:
    // What one fitted slot draws, and how far (content units, down positive) the drawing of
    // the rail it stands on is moved from that rail's box.
    struct Hung {
        std::vector<std::shared_ptr<engine::Image>> pieces;
        double dy = 0;
        // Where the slot hangs from the underside of a part with no rail drawn along its line:
        // that part, and the rail drawn along its underside there (content units), which the
        // slot's pieces hang from.
        const engine::DisplayObject* carrier = nullptr;
        std::optional<engine::Bounds> railUnder;
    };
    // How tall (content units) a rail drawn along an underside stands below it.
    static constexpr double kRailUnderHeight = 6;
    // Draws every piece moved by the last settle in its box again.
    void takeAway();
    // Draws each slot's pieces moved by its rail's offset.
    void settle(const std::vector<Hung>& hung);
    // Whether the last settle drew `part` away from its box: its shadow lies as it does.
    bool lays(const engine::DisplayObject& part) const;
    // How far (content units, down positive) the last settle drew `part` moved with its rail;
    // none where it left it as it found it.
    std::optional<double> movedBy(const engine::DisplayObject& part) const;
    // How far (content units, down positive) what hangs from a bottom line at `lineY` between
    // `x0` and `x1` (content units) is drawn moved to meet `carrier`'s underside there, where the
    // layout lays the line clear below the carrier's drawing with no rail drawn along it; none
    // where the drawing meets the line already or stands too far above it to carry it.
    // The rail drawn along `carrier`'s underside between `x0` and `x1` (content units) for what
    // `toUnderside` hangs `dy` from a line at `lineY`, running a little into the carrier; that
    // hung from it is drawn `kRailUnderHeight` lower.
    static engine::Bounds railUnder(double x0, double x1, double lineY, double dy);
    static std::optional<double> toUnderside(const engine::DisplayObject& carrier, double x0,
                                             double x1, double lineY);

  private:
    struct Moved {
        std::weak_ptr<engine::Image> piece;
        std::optional<engine::Transform> own;  // its pose before the move
        double dy = 0;
    };
    std::vector<Moved> moved_;
};

}  // namespace host
