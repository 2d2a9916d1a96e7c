// What the aug sub-models share over the template.
#include "layouts/families/aug.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"

namespace layouts {

void augSubModel(AugGun& g, const std::string& gunId) {
    g.gun_id = gunId;
    g.barrel.rails.reset();
    g.barrel.info.custom_offset_y = 60;
    g.muzzle.dy = -57;
    g.muzzle.info.custom_offset_y = -30;

    g.mounter.at = {-183, -7, std::nullopt};
    g.mounter.info->custom_offset_x = -15;
    g.mounter.info->custom_offset_y = 95;

    // The railed receiver stands where its item's offsets put it, and two of them come without
    // the foregrip's latch.
    PartSpec& upper = g.receiverupper;
    upper.at = {-38, -61, std::nullopt};
    upper.rails = host::Strings{"top,-175,165,-38"};
    upper.itemOffsetX = upper.itemOffsetY = true;
    upper.finish = Finish::OptionThenShadow;
    g.foregripOffWith = {"receiverupper01", "receiverupper02"};

    g.cockhandle.sprite = frameStrip(55, 65, 5, 1, "cock", 100);
    g.cockhandle.at.dy = -24;
    g.foregrip.part.info->custom_offset_x = -50;
    g.foregrip.part.info->custom_offset_y = 10;

    // A stop pressed in, shown by its frame: 1 at rest, 2 pressed.
    g.boltstop = pushBoltStop(303, -15, frameStrip(34, 54, 2, 1, "push", 500),
                              partInfo("ボルトストップ", "Boltstop", -10, 0, false));

    g.accessory.mountCategory = "mounter";
}

}  // namespace layouts
