// Every pose a trigger takes: the rules that keep parts clear of its pull look at each one.
#pragma once

#include "engine/group.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/records.hpp"

namespace host {

// Stands the trigger group as it is and at each eighth of its pull, handing each pose to `at`;
// the group put back where it was. A group with no trigger record is looked at as it stands.
// `withFrontStop` looks at the front stop too, which a trigger resting behind it (held back by
// its lockwork) does not stand at.
template <class At>
void eachTriggerPose(engine::Group& group, const PartRecord* record, At&& at,
                     bool withFrontStop = false) {
    at();
    const auto* t = record ? record->as<TriggerGroup>() : nullptr;
    if (!t) return;
    const double restRotation = group.rotation, restX = group.x;
    const auto slide = TriggerSlide::of(record, *t);
    const TriggerTravel travel(*t);
    constexpr int kSteps = 8;
    for (int i = withFrontStop ? 0 : 1; i <= kSteps; ++i) {
        const double pull = double(i) / kSteps;
        if (slide)
            group.x = slide->xAt(pull);
        else
            group.rotation = travel.angleAt(pull);
        at();
    }
    group.rotation = restRotation;
    group.x = restX;
}

}  // namespace host
