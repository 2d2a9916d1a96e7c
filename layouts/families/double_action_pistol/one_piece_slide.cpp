// What the members with a slide drawn from one image share: no sub image left on the frame, the
// slide group stacked under the frame, and the frame pieces set at their own places.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"

namespace layouts {

void oneImageSlide(DoubleActionPistol& g) {
    g.slide.subOffset.reset();
    g.slide.subFrom.reset();
    g.slide.subShadow = false;
}

RestackOrder slideUnderFrameOrder() {
    RestackOrder o = hk45Order();
    insertAfter(o, "bolt", {raise("guide")});
    removeEntry(o, "cocker_sub");
    removeEntry(o, "cockerGroup");
    insertAfter(o, "rearsight", {raise("cockerGroup")});
    return o;
}

void pushCatch(PartSpec& c, double dx, double dy, host::PartInfo info) {
    c.at = {dx, dy, std::nullopt};
    c.anchor.reset();
    c.type = "push";
    c.mech = std::monostate{};
    c.info = std::move(info);
}

void frameAt(DoubleActionPistol& g, double dx, double dy, std::string rail, host::PartInfo info) {
    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {dx, dy, std::nullopt};
    frame.rails = host::Strings{std::move(rail)};
    frame.info = std::move(info);
}

void centredBackStrap(DoubleActionPistol& g, double dx, double dy, bool itemOffsets) {
    PartSpec& backstrap = g.body.at("backstrap");
    backstrap.at = {dx, dy, std::nullopt};
    backstrap.anchor.reset();
    backstrap.itemOffsetX = backstrap.itemOffsetY = itemOffsets;
    backstrap.info->custom_offset_x = 30;
}

}  // namespace layouts
