/*
 * Builds a safety lever at the position the gun status remembers, or at a starting position, and
 * records the choice before the safety status is set.
 */
#include "layouts/runtime/safety_lever.hpp"

#include "layouts/runtime/part_builder.hpp"

namespace layouts {

host::SafetyPosition leverPosition(bool safe, int nextNo, double degree, bool yReverse) {
    host::SafetyPosition p;
    p.is_safety = safe;
    p.next_no = nextNo;
    p.degree = degree;
    p.is_decock = false;
    p.move_both = false;
    p.is_x_reverse = false;
    p.is_y_reverse = yReverse;
    return p;
}

Branch safetyLeverBranch(PartSpec spec, int startNo) {
    // The request's rotation is applied after the position's angle, not by the builder.
    spec.takesRotation = false;
    return [spec, startNo](Build& b, host::Request& r) {
        const auto* lever = std::get_if<host::PushSafety>(&spec.mech);
        // Without a PushSafety mechanism the count is 0, which also keeps the null pointer from
        // being read below.
        const int count = lever ? int(lever->positions.size()) : 0;
        const int kept = b.host.gunStatus.get("safetyNo").integer(0);
        // Position numbers start at 1. With 3 positions, a kept 2 stays, while 0 or 4 gives
        // startNo.
        const int no = kept >= 1 && kept <= count ? kept : startNo;
        engine::DisplayObject* part = buildPart(b, r, spec);
        b.host.setGunStatus("safetyNo", no);
        // startNo itself may be out of range, so the index is checked again.
        if (no >= 1 && no <= count)
            part->rotation = lever->positions[size_t(no - 1)].degree.value_or(0);
        // Replaces the position's angle, not added to it.
        if (r.rotation) part->rotation = *r.rotation;
        b.host.actions.safety.set_status();
    };
}

}  // namespace layouts
