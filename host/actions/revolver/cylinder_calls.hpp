// What a revolver's build and restack ask of the cylinder's part action. The revolver
// mechanism implements it; the layout reaches it through the gun's family mechanism.
#pragma once

#include <optional>

namespace host {

class CylinderCalls {
  public:
    virtual ~CylinderCalls() = default;
    // The build has put rounds into the chambers (`cylinderStatus`): seat their images.
    // `first` and `second` are the gun's choice of how (`second` absent on some guns).
    virtual void changeAmmoPlace(bool first, std::optional<bool> second) = 0;
    // The cylinder as built: closed, at rest, with the chamber under the hammer first.
    virtual void resetCylinder() = 0;
    // The chambers' round images to their places on the cylinder.
    virtual void moveCylinderAmmo() = 0;
    // The chambers' round images in their place in the drawing order, after every restack.
    virtual void updateLayer() = 0;
};

}  // namespace host
