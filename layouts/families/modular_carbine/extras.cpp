/*
 * Each maker starts from framePart, which takes the category name, place, finish and label, then
 * adjusts the returned value before handing it back. Nothing is registered here: the caller stores
 * the part in a gun's body.
 */
#include "layouts/families/modular_carbine/extras.hpp"

#include <utility>

namespace layouts {

namespace {

PartSpec railCarrier(PartSpec s, std::string rail) {
    // Replaces the part's whole rail list with this one entry.
    s.rails = host::Strings{std::move(rail)};
    return s;
}

}  // namespace

PartSpec gasBlock(double dx, double dy) {
    return framePart("gasport", dx, dy, Finish::ShadowThenOption,
                     partInfo("ガスブロック", "Gasblock", 0, -40, false));
}

PartSpec lowerRail(double dx, double dy, std::string rail) {
    PartSpec s = framePart("lowerrail", dx, dy, Finish::ShadowThenOption,
                           partInfo("ロワーレイル", "Lower rail", 80, 102, false));
    s.anchor = engine::Point{0.5, 0.5};
    return railCarrier(std::move(s), std::move(rail));
}

PartSpec sideRail(double dx, double dy, std::string rail) {
    return railCarrier(framePart("siderail", dx, dy, Finish::OptionOnly,
                                 partInfo("サイドレイル", "Side rail", -30, 0, true)),
                       std::move(rail));
}

PartSpec innerReceiver(double dx, double dy) {
    PartSpec s = framePart("receiverinner", dx, dy, Finish::Neither);
    // With `from` set, dx and dy count from the upper receiver, so that part has to be placed
    // before this one.
    s.at.from = "receiverupper";
    return s;
}

PartSpec centredHandguard() {
    PartSpec s = movedByItem(framePart("handguard", 0, 0, Finish::ShadowThenOption,
                                       partInfo("ハンドガード", "Handguard", 0, 0, false)));
    s.anchor = engine::Point{0.5, 0.5};
    return s;
}

}  // namespace layouts
