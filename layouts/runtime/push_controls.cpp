/*
 * Makes push selector positions and the build step of the push safety, which carries the gun's
 * safety position across a rebuild.
 */
#include "layouts/runtime/push_controls.hpp"

#include "layouts/runtime/part_builder.hpp"

namespace layouts {

host::SelectorPosition pushPosition(bool safe, int fireNum, std::optional<std::string> mode,
                                    int frame) {
    host::SelectorPosition p;
    p.is_safety = safe;
    p.fire_num = fireNum;
    p.mode = std::move(mode);
    p.sprite_no = frame;
    return p;
}

Branch pushSafetyBranch(PartSpec spec) {
    return [spec](Build& b, host::Request& r) {
        const auto* safety = std::get_if<host::PushSafety>(&spec.mech);
        const int count = safety ? int(safety->positions.size()) : 0;
        // Read before the part is built, so that the value is the one from before the build; a
        // missing value reads as 0.
        const int kept = b.host.gunStatus.get("safetyNo").integer(0);
        buildPart(b, r, spec);
        // With two positions, a kept 2 stays 2, while 0 or 3 becomes 1. A spec without a
        // PushSafety counts 0 positions and so gives 1.
        b.host.setGunStatus("safetyNo", kept >= 1 && kept <= count ? kept : 1);
        b.host.actions.safety.set_status();
    };
}

}  // namespace layouts
