// Single rounds through the open action: on a gun loaded one round at a time, a tap on the
// ejection port of a drawn-back bolt lays a loose round into the chamber, or presses it into
// the magazine under a chambered one.
#include <algorithm>

#include "host/actions/bolt_action/family.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"

namespace host {

void BoltActionMechanism::startDirectLoading() {
    directLoading_ = host_.data.gun(host_.activeGunID).gunDetails.insertsDirectly();
    if (!directLoading_) return;
    // A gun never loaded before has one magazine's worth on hand.
    looseRounds_.start(host_.gunStatus.get("maxMagazineNum").integer());
    makeEjectionPort();
}

void BoltActionMechanism::makeEjectionPort() {
    const BarrelPoints* chamber = recordOf<BarrelPoints>(host_.parts.get("barrel"));
    const MagazineColumn* column = recordOf<MagazineColumn>(host_.parts.get("magazine"));
    if (!chamber) return;
    double w = column && column->ammo_width > 0 ? column->ammo_width : 80;
    double h = column && column->ammo_height > 0 ? column->ammo_height * 3 : 40;
    auto port = host_.utools.noImageParts(w, h, {0, 0, 1, 0.01f});
    // Just behind the chamber's mouth, where the drawn bolt leaves the action open.
    port->x = chamber->insert_x + w / 2;
    port->y = chamber->insert_y;
    PartRecord& rec = record(*port);
    rec.id = "ejectionport";
    port->onTouch = host_.actions.handler("ejectionport", port.get());
    // Kept under the mechanism's own name, so no part's rebuild takes it away; at the back of
    // the gun, so that a restack leaves it where it is.
    std::string owner = host_.parts.owner();
    host_.parts.setOwner("mechanism");
    host_.parts.put("ejectionport", port);
    host_.parts.setOwner(owner);
    host_.gunMain->insert(0, port);
}

bool BoltActionMechanism::canLoadDirectly() const {
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    // The port is open behind the extraction point, and a round riding in front of the bolt
    // would close onto the one laid in.
    return directLoading_ && t && looseRounds_.count() > 0 && mech().roundsInFlight() == 0 &&
           mech().boltTravel() >= t->extract_x - t->start_x;
}

bool BoltActionMechanism::loadOneRound() {
    if (!canLoadDirectly()) return false;
    const std::string chamber = host_.gunStatus.get("chamber").text();
    if (chamber == "empty") {
        host_.setGunStatus("chamber", "round");
    } else {
        int n = mech().magazineRounds();
        if (chamber != "round" || !host_.gunStatus.get("isMagazineInserted").isTrue() ||
            n >= host_.gunStatus.get("maxMagazineNum").integer())
            return false;
        mech().setMagazineRounds(n + 1);
    }
    looseRounds_.takeOne();
    mech().play("ammo_insert");
    return true;
}

std::optional<bool> BoltActionMechanism::touchPort(const engine::TouchEvent& e) {
    // A closed action offers no port: the touch goes to what lies beneath.
    if (!directLoading_ || boltClosed()) return false;
    if (e.phase == engine::TouchPhase::Ended && !loadOneRound()) {
        // Told only where the open port cannot take the round it is offered.
        if (looseRounds_.count() <= 0)
            host_.notice(Notice::NoLooseRounds);
        else if (canLoadDirectly() && host_.gunStatus.get("chamber").text() == "round")
            host_.notice(Notice::MagazineFull);
    }
    return true;
}

}  // namespace host
