#include "host/actions/firing_pin_block.hpp"

#include <algorithm>

#include "host/host.hpp"

namespace host {

double FiringPinBlockAction::heightFor(const FiringPinBlock& block, const TriggerGroup& trigger,
                                       double degree) {
    // The lift runs over the last stretch of the pull; a trigger without a ready angle lifts
    // it over the whole pull.
    const double from =
        trigger.ready_degree != trigger.fire_degree ? trigger.ready_degree : trigger.start_degree;
    const double span = trigger.fire_degree - from;
    const double k = span != 0 ? std::clamp((degree - from) / span, 0.0, 1.0) : 0.0;
    return block.start_y + (block.end_y - block.start_y) * k;
}

void FiringPinBlockAction::start() {
    host_.gunStatus.subscribe("mechanism.afpb", [this](const std::string& key, const Value& v) {
        if (key == "triggerDegree") show(v.number(0));
    });
    show(host_.gunStatus.get("triggerDegree").number(0));
}

void FiringPinBlockAction::show(double degree) {
    engine::DisplayObject* block = host_.parts.get("afpb");
    const FiringPinBlock* rec = recordOf<FiringPinBlock>(block);
    const TriggerGroup* trigger = recordOf<TriggerGroup>(host_.triggerGroup.get());
    if (!rec || !trigger) return;
    // A block seen for the first time stands where the layout drew it, at rest.
    if (block_.lock().get() != block) {
        block_ = block->weak_from_this();
        drawnY_ = block->y;
    }
    block->y = heightFor(*rec, *trigger, degree) + (drawnY_ - rec->start_y);
}

}  // namespace host
