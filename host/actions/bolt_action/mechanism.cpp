#include "host/actions/bolt_action/mechanism.hpp"

#include "host/actions/bolt_action/family.hpp"
#include "host/host.hpp"

namespace host {

BoltActionMechanism::BoltActionMechanism(Host& host) : host_(host), looseRounds_(host) {}

GunMechanism& BoltActionMechanism::mech() {
    return host_.actions.mechanism;
}

const GunMechanism& BoltActionMechanism::mech() const {
    return host_.actions.mechanism;
}

void BoltActionMechanism::start() {
    handleState_.clear();
    // The bolt actions' levers are dragged the ways their positions give.
    mech().leverDragSenses = true;
    followBolt(mech().boltTravel());
    // The bolt's sprites and the handle follow every change of the bolt's travel at once.
    host_.gunStatus.subscribe("boltaction.bolt", [this](const std::string& key, const Value& v) {
        if (key == "boltX") followBolt(v.number());
    });
    host_.setGunStatus("isBoltLocked", boltLockedBySafety());
    startDirectLoading();
    showStriker();
    showStockPieces();
    showFurniture();
}

void BoltActionMechanism::update(double /*dtMs*/) {
    showStriker();
    showStockPieces();
    showFurniture();
    limitBoltByStock();
    bool locked = boltLockedBySafety();
    if (host_.gunStatus.get("isBoltLocked").isTrue() != locked)
        host_.setGunStatus("isBoltLocked", locked);
}

void BoltActionMechanism::saveState() {
    host_.gunStatus.unsubscribe("boltaction.bolt");
    // A damaged stored count stays as it is until the user loads a round, which saves anew.
    if (directLoading_) looseRounds_.save();
}

std::optional<bool> BoltActionMechanism::touch(const std::string& action,
                                               const engine::TouchEvent& e,
                                               engine::DisplayObject* part) {
    if (action == "bolt") return touchBolt(e);
    if (action == "selector") return touchSelector(e);
    if (action == "ejectionport") return touchPort(e);
    if (action == "stock") return touchStockPiece(e, part);
    if (action == "foreend" || action == "cheekpad") return touchFurniture(e, action);
    return std::nullopt;
}

std::unique_ptr<FamilyMechanism> makeBoltActionMechanism(Host& host) {
    return std::make_unique<BoltActionMechanism>(host);
}

}  // namespace host
