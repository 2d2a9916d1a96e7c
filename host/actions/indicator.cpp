#include "host/actions/indicator.hpp"

#include "host/host.hpp"

namespace host {

double IndicatorAction::angleFor(const ChamberIndicator& indicator, const std::string& chamber) {
    // Anything with a head in the chamber lifts it; only an empty chamber lets it lie.
    const bool loaded = !chamber.empty() && chamber != "empty";
    return loaded ? indicator.end_degree : indicator.start_degree;
}

void IndicatorAction::indicator_listener() {
    host_.gunStatus.subscribe("indicator", [this](const std::string& key, const Value& v) {
        if (key == "chamber") show(v.text());
    });
    show(host_.gunStatus.get("chamber").text());
}

void IndicatorAction::show(const std::string& chamber) {
    engine::DisplayObject* part = host_.parts.get("indicator");
    const ChamberIndicator* rec = recordOf<ChamberIndicator>(part);
    if (!rec) return;
    part->rotation = angleFor(*rec, chamber);
}

}  // namespace host
