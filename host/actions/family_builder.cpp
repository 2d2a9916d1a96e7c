#include "host/actions/actions.hpp"
#include "host/host.hpp"

namespace host {

std::optional<std::string> legPieceOf(const std::string& family) {
    if (family == "bipod") return "_legs";
    if (family == "monopod") return "_leg";
    return std::nullopt;
}

FamilyPieces FamilyBuilder::createParts(int slot, const std::string& gun_id,
                                        const std::optional<std::string>& parts_id,
                                        const std::optional<std::string>& variant) {
    FamilyPieces pieces{slot, {}};
    std::string base = "accessory" + std::to_string(slot);
    // A bipod's legs and a monopod's leg hang below the clamp; a launcher has its own sight.
    // All are drawn folded, inside the slot, so the slot's margins include them.
    if (auto leg = legPieceOf(family_)) {
        auto legs = host_.utools.loadParts(gun_id, "accessory", parts_id, *leg);
        legs->anchorX = 0.5;
        legs->anchorY = 0;
        legs->setSize(legs->width() * (family_ == "bipod" ? 0.9 : 1), legs->height() * 0.5);
        host_.parts.put(base + *leg, legs);
        pieces.names.push_back(base + *leg);
    } else if (family_ == "gl") {
        auto sight = host_.utools.loadParts(gun_id, "accessory", parts_id, "_glsight");
        sight->setSize(18, 22);
        sight->anchorY = 1;
        host_.parts.put(base + "_glsight", sight);
        pieces.names.push_back(base + "_glsight");
    }
    (void)variant;
    return pieces;
}

void FamilyBuilder::layerClean(int slot, const FamilyPieces& pieces) {
    auto& group = *host_.mountGroup.at(size_t(slot));
    for (const auto& name : pieces.names) {
        auto obj = host_.parts.ptr(name);
        if (!obj) continue;
        if (legPieceOf(family_))
            group.insert(0, obj);  // the legs hang behind the clamp
        else
            group.insert(obj);
    }
}

}  // namespace host
