#include "host/actions/dust_cover/dust_cover.hpp"

#include "host/host.hpp"

namespace host {

namespace {

// The subscription is kept under the cover's category: taking the cover away (a rebuild, another
// gun) ends it with the cover's other objects.
constexpr const char* kOwner = "dustcover";

}  // namespace

void DustCoverAction::dustcoverAK2Listener(int selectedNo) {
    handedOver_.push_back(selectedNo);
    show(selectedNo);
    host_.gunStatus.subscribe(kOwner, [this](const std::string& key, const Value& v) {
        if (key == "selectedNo") show(v.integer(0));
    });
}

void DustCoverAction::follow() {
    if (host_.parts.has("dustcover")) show(host_.gunStatus.get("selectedNo").integer(0));
}

void DustCoverAction::show(int no) {
    engine::DisplayObject* cover = host_.parts.get("dustcover");
    const Selector* sel = recordOf<Selector>(host_.parts.get("selector"));
    if (!cover || !sel || no < 1 || size_t(no) > sel->positions.size()) return;
    const SelectorPosition& at = sel->positions[size_t(no - 1)];
    if (at.dustcover_degree) cover->rotation = *at.dustcover_degree;
    const PartRecord* rec = findRecord(cover);
    if (rec && rec->org_x && at.dustcover_offset_x) cover->x = *rec->org_x + *at.dustcover_offset_x;
}

}  // namespace host
