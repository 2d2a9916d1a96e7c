// Draws a control the user works where the finger goes, on a gun whose picture would show it on
// another part: the layouts give such a control (a bolt stop, a magazine catch, a charging
// handle riding the bolt) only an unseen touch area or a placeholder's box, as its picture is
// that part's. Without the picture the control is drawn on the touch area itself
// (engine::Rect's picture), lying on the gun within the finger's reach of the area's middle.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInControls {
  public:
    // How an unseen control of the category is drawn on this gun, and how big (in the gun's
    // units); none where the gun shows nothing for it.
    struct Drawn {
        StandInLook look;
        double width = 0, height = 0;
    };
    using DrawnFor = std::function<std::optional<Drawn>(const std::string& category)>;

    // Draws anew every unseen control under `root` that answers a touch and that `drawnFor`
    // draws, and takes away what was drawn for one that no longer does. `eachPose` calls what
    // it is given with the gun in each pose its parts move through (the bolt home and drawn
    // back), then puts it back; none: the gun as it stands. `eachPull` does the same with the
    // trigger at each step of its pull: a control is drawn clear of the trigger's whole swing.
    using EachPose = std::function<void(const std::function<void()>&)>;
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                const DrawnFor& drawnFor, const EachPose& eachPose = {},
                const EachPose& eachPull = {});
    // Takes away every control drawn, leaving each touch area unseen.
    void takeAway();

  private:
    std::vector<std::weak_ptr<engine::Rect>> drawn_;
};

// The size a control drawn for an unseen touch area of its category is drawn at on a rifle drawn
// the usual size, in the gun's units: a catch, stop or handle as a finger finds it there (a gun
// drawn larger draws it larger in proportion to its trigger).
std::pair<double, double> drawnControlSize(const std::string& category);

// How much larger than on a rifle drawn the usual size a control is drawn on this gun: a catch,
// a stop or a handle is made for a finger, as the trigger is, so it is drawn in proportion to the
// trigger the catalogue sizes (a pistol fills the screen as a rifle does, its parts drawn
// larger); never smaller than a finger finds it on such a rifle.
double fingerScale(const Parts& parts);

}  // namespace host
