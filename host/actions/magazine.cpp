#include <algorithm>

#include "host/actions/actions.hpp"
#include "host/host.hpp"

namespace host {

void MagazineAction::resetMagazine() {
    auto& group = *host_.magazineGroup;
    // The magazine group stands where its body was drawn: its position is its rest pivot, so
    // moving it along its path moves the body and the rounds together.
    group.pivot = engine::Point{group.x, group.y};
    group.rotation = 0;
    const auto& rounds = host_.parts.list("magazine_ammo");
    for (size_t i = 0; i < rounds.size() && i < host_.magazineAmmoPlace.size(); ++i) {
        const AmmoPlace& place = host_.magazineAmmoPlace[i];
        rounds[i]->x = place.x;
        rounds[i]->y = place.y;
        rounds[i]->rotation = place.rotation;
    }
}

void MagazineAction::setMagazineAmmoNum() {
    int capacity = std::max(0, host_.gunStatus.get("maxMagazineNum").integer());
    int held = std::clamp(host_.gunStatus.get("nowMagazineInsertNum").integer(), 0, capacity);
    if (held != host_.gunStatus.get("nowMagazineInsertNum").integer())
        host_.setGunStatus("nowMagazineInsertNum", held);
    host_.setGunStatus("isMagazineInserted", !host_.gunStatus.get("nowMagazineMagID").isNil());
    const auto& rounds = host_.parts.list("magazine_ammo");
    for (size_t i = 0; i < rounds.size(); ++i) {
        rounds[i]->isVisible = int(i) < held;
        if (auto* s = dynamic_cast<engine::Sprite*>(rounds[i].get())) s->setFrame(1);
    }
}

}  // namespace host
