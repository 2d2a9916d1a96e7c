// A charging handle riding on the bolt that swings out through five frames as it is drawn back
// and home again with the bolt.
#pragma once

#include "host/records_shotgun.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// The handle at (dx, dy) from the bolt, its frames `frameW` by `frameH` in one column.
inline PartSpec swingHandle(double dx, double dy, double frameW, double frameH,
                            host::PartInfo info) {
    PartSpec s = partAt("cockhandle", dx, dy);
    s.at.from = "bolt";
    s.storeOffsets = true;
    s.id = "cockhandle";
    s.type = "swing";
    s.touch = "bolt";
    s.finish = Finish::ShadowOnly;
    s.sprite = frameStrip(frameW, frameH, 1, 5, "swing", 100);
    s.mech = host::ChargingHandle{std::nullopt, 5, std::nullopt};
    s.info = std::move(info);
    return s;
}

}  // namespace layouts
