// The building steps both sub-models take over the template, with the values they share; each
// member's own places and label offsets are its file's.
#include "layouts/families/aug/aug.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"

namespace layouts {

void augSubModel(AugGun& g, const std::string& gunId) {
    g.gun_id = gunId;
    g.barrel.rails.reset();

    // Accessories go on the mounter, set lower and further back than the template's.
    g.mounter.at = {-183, -7, std::nullopt};
    g.mounter.info->custom_offset_x = -15;
    g.mounter.info->custom_offset_y = 95;
    g.accessory.mountCategory = "mounter";

    // The railed receiver stands where its item's offsets put it, and two of them come without
    // the foregrip's latch.
    PartSpec& upper = g.receiverupper;
    upper.itemOffsetX = upper.itemOffsetY = true;
    upper.finish = Finish::OptionThenShadow;
    g.foregripOffWith = {"receiverupper01", "receiverupper02"};

    g.cockhandle.sprite = frameStrip(55, 65, 5, 1, "cock", 100);
    g.cockhandle.at.dy = -24;
    g.foregrip.part.info->custom_offset_x = -50;
    g.foregrip.part.info->custom_offset_y = 10;

    // A stop pressed in, shown by its frame: 1 at rest, 2 pressed; the member places it.
    g.boltstop =
        pushBoltStop(g.boltstop.at.dx, g.boltstop.at.dy, frameStrip(34, 54, 2, 1, "push", 500),
                     partInfo("ボルトストップ", "Boltstop", -10, 0, false));
}

}  // namespace layouts
